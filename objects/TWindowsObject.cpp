/*
 * Binds window handles to objects through one map and passes window messages to the bound object
 * as a TMessage. A window made by an object is bound on WM_CREATE through its user pointer; a
 * control is bound by BindChild, which puts ControlProc in front of the control's own procedure.
 * HandleMessage offers a message to the response table, then tries it as a command or scroll
 * notice, and last hands it to DefWndProc. SetupWindow binds the children before it fills them
 * from the transfer buffer, and Detach undoes a binding when the window or the object goes.
 */
#include "objects/TWindowsObject.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "objects/TApplication.h"
#include "platform/gdi/Objects.h"
#include "platform/win/Cursor.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

const TEmptyResponseTable TWindowsObject::Responses;

namespace {

// The live bindings from window to object. Single-threaded programs: no lock.
std::unordered_map<std::uint16_t, TWindowsObject*>& Bindings() {
  static std::unordered_map<std::uint16_t, TWindowsObject*> bindings;
  return bindings;
}

// The procedure of a control bound to an object: the object answers first.
LRESULT ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindowsObject* object = GetObjectPtr(hwnd);
  if (!object) return DefWindowProc(hwnd, message, wParam, lParam);
  TMessage msg{hwnd, message, wParam, lParam};
  object->HandleMessage(msg);
  return msg.Result;
}

// The class procedure of windows that objects make: the object comes with WM_CREATE
// through the window's user pointer.
LRESULT ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindowsObject* object = GetObjectPtr(hwnd);
  // The window is not bound before WM_CREATE, so earlier messages take the default path below.
  if (!object && message == WM_CREATE) {
    object = static_cast<TWindowsObject*>(GetWindowUserData(hwnd));
    if (object) object->Attach(hwnd);
  }
  if (!object) return DefWindowProc(hwnd, message, wParam, lParam);
  TMessage msg{hwnd, message, wParam, lParam};
  object->HandleMessage(msg);
  return msg.Result;
}

}  // namespace

TWindowsObject* GetObjectPtr(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto found = Bindings().find(hwnd.value);
  return found == Bindings().end() ? nullptr : found->second;
}

TWindowsObject::TWindowsObject(TWindowsObject* parent) : Parent(parent) {}

TWindowsObject::~TWindowsObject() {
  // Detach clears both fields, so they are copied first.
  HWND hwnd = HWindow;
  bool owned = ownsWindow_;
  // Forget the window first, so that the messages of its destruction find no half-gone
  // object and take the default path.
  Detach();
  if (owned && IsWindow(hwnd)) DestroyWindow(hwnd);
}

void TWindowsObject::Attach(HWND hwnd) {
  if (HWindow) Detach();
  HWindow = hwnd;
  if (hwnd) Bindings()[hwnd.value] = this;
}

void TWindowsObject::Detach() {
  if (!HWindow) return;
  auto found = Bindings().find(HWindow.value);
  // Another object may have taken over the binding of this handle, so the entry is erased only
  // when it is still this object's.
  if (found != Bindings().end() && found->second == this) Bindings().erase(found);
  if (controlProc_ && IsWindow(HWindow)) SetWindowProc(HWindow, controlProc_);
  controlProc_ = nullptr;
  ownsWindow_ = false;
  HWindow = HWND();
}

void TWindowsObject::AdoptChild(std::unique_ptr<TWindowsObject> child) {
  if (!child) return;
  child->Parent = this;
  children_.push_back(std::move(child));
}

TWindowsObject* TWindowsObject::ChildWithId(int id) const {
  for (const auto& child : children_)
    if (child->ResourceId == id) return child.get();
  return nullptr;
}

void TWindowsObject::GetWindowClass(WNDCLASS& wc) {
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ObjectWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
}

bool TWindowsObject::Register() {
  WNDCLASS existing;
  // The class is shared by name: the first object to register it settles the procedure, cursor and
  // background for later ones.
  if (GetClassInfo(GetClassName(), &existing)) return true;
  WNDCLASS wc;
  GetWindowClass(wc);
  wc.lpszClassName = GetClassName();
  return RegisterClass(wc);
}

void TWindowsObject::BindChild(TWindowsObject& child) {
  HWND control = GetDlgItem(HWindow, child.ResourceId);
  if (!control) return;  // removed or never there: the child stays unbound
  child.Attach(control);
  // Attach must run first: on a rebind it puts the old procedure back, so that what is saved here
  // is the control's own and not ControlProc, which DefWndProc would then call without end.
  child.controlProc_ = SetWindowProc(control, ControlProc);
  child.SetupWindow();
}

void TWindowsObject::SetupWindow() {
  for (const auto& child : children_)
    if (child->ResourceId >= 0) BindChild(*child);
  // This waits until the children are bound, because TransferData moves nothing for a child
  // without a window.
  if (TransferBuffer) TransferData(TF_SETDATA);
}

std::size_t TWindowsObject::Transfer(void*, int) { return 0; }

void TWindowsObject::TransferData(int direction) {
  if (!TransferBuffer) return;
  auto* bytes = static_cast<std::uint8_t*>(TransferBuffer);
  std::size_t place = 0;
  for (const auto& child : children_) {
    if (!child->IsTransferEnabled()) continue;
    std::size_t size = child->Transfer(nullptr, TF_SIZEDATA);
    // place never exceeds the buffer size, so the subtraction cannot wrap. With 44 bytes, elements
    // of 6 and 38 start at 0 and 6, and one more of 6 stops the transfer since 6 > 0.
    if (size > TransferBufferSize - place) {
      std::fprintf(stderr, "TransferData: the transfer buffer (%zu bytes) ends before control %d's element\n",
                   TransferBufferSize, child->ResourceId);
      return;
    }
    // A child without its control keeps its element's place but moves nothing.
    if (child->HWindow && direction != TF_SIZEDATA) child->Transfer(bytes + place, direction);
    place += size;
  }
}

void TWindowsObject::DefWndProc(TMessage& msg) {
  msg.Defaulted = true;
  if (controlProc_)
    msg.Result = controlProc_(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
  else
    msg.Result = DefWindowProc(msg.Receiver, msg.Message, msg.WParam, msg.LParam);
}

bool TWindowsObject::DispatchCommand(TMessage& msg) {
  // The low word of lParam is the control's handle and the high word its notification code; a zero
  // handle means the command came from no control, such as a menu.
  HWND control(msg.LParamLo());
  return GetResponseTable().DispatchControl(*this, msg.WParam, msg.LParamHi(), bool(control), msg);
}

bool TWindowsObject::DispatchScroll(TMessage& msg) {
  HWND control(msg.LParamHi());
  // The window's own scroll bars send no handle.
  if (!control) return false;
  bool used = false;
  TWindowsObject* child = GetObjectPtr(control);
  // The bar moves before the parent's response runs, so the response reads the new position; it
  // runs whether or not the bar used the message.
  if (child && child->Parent == this)
    used = child->ScrollFromParent(msg.WParam, static_cast<std::int16_t>(msg.LParamLo()));
  bool answered = GetResponseTable().DispatchControl(*this, GetDlgCtrlID(control), ResponseKey::AnyCode, true, msg);
  return used || answered;
}

void TWindowsObject::Dispatch(TMessage& msg) {
  if (GetResponseTable().DispatchMessage(*this, msg)) return;
  if (msg.Message == WM_COMMAND && DispatchCommand(msg)) return;
  if ((msg.Message == WM_HSCROLL || msg.Message == WM_VSCROLL) && DispatchScroll(msg)) return;
  DefWndProc(msg);
}

void TWindowsObject::HandleMessage(TMessage& msg) {
  Dispatch(msg);
  if (msg.Message == WM_DESTROY && msg.Receiver == HWindow) {
    WindowDestroyed();
    // The main window going ends the application's message loop.
    if (Application && Application->IsRunning() && Application->MainWindow.get() == this) PostQuitMessage(0);
    // Releasing here also clears ownsWindow_, so the destructor does not destroy the window a
    // second time.
    Detach();
  }
}
