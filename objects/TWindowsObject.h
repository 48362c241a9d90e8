// TWindowsObject: what every window object shares, whatever kind of window it stands for
// (a window of its own class, a dialog, or a control of a dialog template):
//
//   HWindow         the window it is bound to (0 while it has none)
//   Parent          the parent object (null for a main window)
//   children        the child objects, owned, in creation order
//   TransferBuffer  the record the children read and write (TransferData)
//
// Messages reach the object through its response table (ResponseTable.h), looked up by
// message number, then (WM_COMMAND) by control id and notification code, then the
// window's default procedure. A scroll bar's WM_HSCROLL / WM_VSCROLL goes first to the
// scroll-bar object (which moves its thumb) and then to the parent's OnNotify(id).
//
// Children of a dialog are made with NewChild and bound in SetupWindow to the template
// control with their id:
//   MaxSpeed = NewChild<TLinkedScrollBar>(this, 1106, true);
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "objects/ResponseTable.h"
#include "objects/TMessage.h"
#include "objects/TObject.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

// TransferData / Transfer directions.
constexpr int TF_SIZEDATA = 0;  // only report the element's size
constexpr int TF_GETDATA = 1;   // controls -> buffer
constexpr int TF_SETDATA = 2;   // buffer -> controls

class TWindowsObject : public TObject {
 public:
  // A child object is owned by its parent (see NewChild); parent may be null.
  explicit TWindowsObject(TWindowsObject* parent);
  // Done: unbinds the object and destroys its window when it made one, then the children.
  ~TWindowsObject() override;

  HWND HWindow;
  TWindowsObject* Parent;
  void* TransferBuffer = nullptr;
  std::size_t TransferBufferSize = 0;  // bytes TransferData may use
  int ResourceId = -1;                 // the template control this child binds to; -1: none

  // The record that TransferData moves; TransferData never goes past its size.
  void SetTransferBuffer(void* buffer, std::size_t size) {
    TransferBuffer = buffer;
    TransferBufferSize = buffer ? size : 0;
  }
  template <class Record>
  void SetTransferBuffer(Record& record) {
    SetTransferBuffer(&record, sizeof(Record));
  }

  // Runs once the window exists: binds every child with a ResourceId to the control with
  // that id, then, when there is a transfer buffer, TransferData(TF_SETDATA).
  virtual void SetupWindow();
  // Asked before the window closes with OK; the default allows it.
  virtual bool CanClose() { return true; }

  // Visits the children in creation order; each with transfer enabled reads or writes
  // its element at the current place of TransferBuffer and the place advances by the
  // element's size. An element that would not fit in the rest of the buffer stops it.
  void TransferData(int direction);
  // This object's own element: reads or writes at `data` (not touched for TF_SIZEDATA)
  // and returns the element's size. Objects without an element return 0.
  virtual std::size_t Transfer(void* data, int direction);
  void EnableTransfer() { transferEnabled_ = true; }
  void DisableTransfer() { transferEnabled_ = false; }
  bool IsTransferEnabled() const { return transferEnabled_; }

  // Takes ownership of a child object (appended: creation order is transfer order).
  void AdoptChild(std::unique_ptr<TWindowsObject> child);
  const std::vector<std::unique_ptr<TWindowsObject>>& Children() const { return children_; }
  // The child bound to (or meant for) control id, or null.
  TWindowsObject* ChildWithId(int id) const;

  // The whole handling of one message: response table, command routing, default.
  virtual void Dispatch(TMessage& msg);
  // The window's default answer (the class procedure, or the control's own procedure).
  virtual void DefWndProc(TMessage& msg);
  // A scroll-bar code for this object from its parent; true when this object uses them.
  virtual bool ScrollFromParent(WPARAM /*code*/, std::int16_t /*thumb*/) { return false; }

  // The response table of the object's class (every class with a table overrides it).
  virtual const TResponseTable& GetResponseTable() const { return Responses; }
  static const TEmptyResponseTable Responses;

  // Makes the object's window (a window of its own class, a dialog); false when it
  // cannot be made. Objects bound to template controls are not made this way.
  virtual bool Create() { return false; }
  // The window class of windows this object makes, and what it holds. The default
  // class procedure hands every message to the object.
  virtual const char* GetClassName() const { return "TWindowsObject"; }
  virtual void GetWindowClass(WNDCLASS& wc);
  // Registers GetClassName() with GetWindowClass unless it is registered; false on failure.
  bool Register();

  std::string Title;                // caption of a window the object makes
  int ShowCommand = SW_SHOWNORMAL;  // how TApplication shows it as the main window

  // For window procedures: dispatches and answers; WM_DESTROY also unbinds the object.
  void HandleMessage(TMessage& msg);
  // Binds the object to a window (registers it for GetObjectPtr).
  void Attach(HWND hwnd);
  // Forgets the window without destroying it.
  void Detach();

 protected:
  // Binds a child to its template control and subclasses the control.
  void BindChild(TWindowsObject& child);
  // A WM_COMMAND through the response table; false when nothing answered.
  bool DispatchCommand(TMessage& msg);
  // A control's WM_HSCROLL / WM_VSCROLL: the scroll-bar object, then OnNotify(id).
  bool DispatchScroll(TMessage& msg);
  // Called when the bound window receives WM_DESTROY, before it is forgotten.
  virtual void WindowDestroyed() {}

  WNDPROC controlProc_ = nullptr;  // the control's own procedure while subclassed
  bool ownsWindow_ = false;        // true when this object made its window (destroys it)

 private:
  std::vector<std::unique_ptr<TWindowsObject>> children_;
  bool transferEnabled_ = true;
};

// Makes a child object of `parent`, owned by it, and returns it:
//   ScrollBars[0] = NewChild<TScrollBar>(this, 4500);
template <class T, class... Args>
T* NewChild(TWindowsObject* parent, Args&&... args) {
  auto child = std::make_unique<T>(parent, std::forward<Args>(args)...);
  T* raw = child.get();
  parent->AdoptChild(std::move(child));
  return raw;
}

// The object bound to a window, or null (the window-to-object lookup).
TWindowsObject* GetObjectPtr(HWND hwnd);
