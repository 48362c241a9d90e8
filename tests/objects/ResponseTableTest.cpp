// Response tables: which method answers a message, a command or a control's report, and
// how a derived class's table falls back to its base's.
#include <string>
#include <vector>

#include "objects/TWindowsObject.h"
#include "platform/controls/ControlMessages.h"
#include "tests/objects/DialogFixture.h"

namespace {

// Has neither parent nor window: the tests call Dispatch directly and read from calls which
// responses ran.
class TBaseObject : public TWindowsObject {
 public:
  TBaseObject() : TWindowsObject(nullptr) {}
  std::vector<std::string> calls;

  void BaseMove(TMessage&) { calls.push_back("base move"); }
  void BaseClose(TMessage&) { calls.push_back("base close"); }
  void BaseCommand(TMessage&) { calls.push_back("base 100"); }
  void BaseList(TMessage&) { calls.push_back("base list"); }

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TBaseObject, TWindowsObject> Responses;
};

// Each entry pairs a kind of report with a method. The second template argument names the class
// whose table is asked when no entry here fits.
const ResponseTable<TBaseObject, TWindowsObject> TBaseObject::Responses{
    {OnMessage(WM_MOUSEMOVE), &TBaseObject::BaseMove},
    {OnMessage(WM_CLOSE), &TBaseObject::BaseClose},
    {OnCommand(100), &TBaseObject::BaseCommand},
    {OnNotify(300), &TBaseObject::BaseList},
};

// Answers WM_MOUSEMOVE as its base does, so its own entry must win, while WM_CLOSE, command 100
// and control 300 are left to the base table.
class TDerivedObject : public TBaseObject {
 public:
  void Move(TMessage& msg) {
    calls.push_back("move");
    // The response passes its answer back through the message, where the caller of Dispatch finds
    // it.
    msg.Result = 7;
  }
  void Help(TMessage&) { calls.push_back("998"); }
  void AnyFromList(TMessage&) { calls.push_back("list any"); }
  void ListDoubleClick(TMessage&) { calls.push_back("list dblclk"); }
  void Button(TMessage&) { calls.push_back("button 200"); }

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TDerivedObject, TBaseObject> Responses;
};

// Control 1200 has two entries: one for any code and one for LBN_DBLCLK alone. The exact one must
// win for a double click, and the general one takes the rest.
const ResponseTable<TDerivedObject, TBaseObject> TDerivedObject::Responses{
    {OnMessage(WM_MOUSEMOVE), &TDerivedObject::Move}, {OnCommand(998), &TDerivedObject::Help},
    {OnNotify(1200), &TDerivedObject::AnyFromList},   {OnNotify(1200, LBN_DBLCLK), &TDerivedObject::ListDoubleClick},
    {OnCommand(200), &TDerivedObject::Button},
};

class ResponseTableTest : public DialogTest {};

// A control's WM_COMMAND: id in wParam, the control's handle and the code in lParam.
TMessage FromControl(int id, std::uint16_t code) {
  // The low half of lParam is the control's handle and the high half its code. 77 stands for some
  // control; what counts is that it is not zero, since a zero lParam marks a command that no
  // control sent.
  return TMessage{HWND(), WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(77, code)};
}

TEST_F(ResponseTableTest, EachKindOfReportReachesItsResponse) {
  struct Case {
    const char* name;
    TMessage msg;
    const char* expected;  // null: nothing answers, the default procedure does
  };
  // A click from a control counts as a command, so OnCommand(200) answers it. Any other code is a
  // notification: LBN_SELCHANGE from 998 does not reach OnCommand(998), and a bare command 1200
  // does not reach OnNotify(1200).
  const Case cases[] = {
      {"message in the derived table", TMessage{HWND(), WM_MOUSEMOVE}, "move"},
      {"message only in the base table", TMessage{HWND(), WM_CLOSE}, "base close"},
      {"command sent with no control", TMessage{HWND(), WM_COMMAND, 998, 0}, "998"},
      {"button click from a control", FromControl(200, BN_CLICKED), "button 200"},
      {"list selection change", FromControl(1200, LBN_SELCHANGE), "list any"},
      {"list double click has its own entry", FromControl(1200, LBN_DBLCLK), "list dblclk"},
      {"a command only the base answers", TMessage{HWND(), WM_COMMAND, 100, 0}, "base 100"},
      {"a report only the base answers", FromControl(300, LBN_SELCHANGE), "base list"},
      {"a notification is not a command", FromControl(998, LBN_SELCHANGE), nullptr},
      {"a command that no control sent is no report", TMessage{HWND(), WM_COMMAND, 1200, 0}, nullptr},
      {"unknown message", TMessage{HWND(), WM_RBUTTONDOWN}, nullptr},
      {"unknown id", FromControl(4242, BN_CLICKED), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case keeps the log down to what this one message caused.
    TDerivedObject object;
    // Dispatch writes to the message, so it gets a copy of the constant case.
    TMessage msg = c.msg;
    object.Dispatch(msg);
    if (c.expected) {
      // Exactly one call: a derived response does not also set off the base's.
      ASSERT_EQ(object.calls.size(), 1u);
      EXPECT_EQ(object.calls[0], c.expected);
      EXPECT_FALSE(msg.Defaulted);
    } else {
      EXPECT_TRUE(object.calls.empty());
      // Defaulted shows that no table had an answer and the message went on to the default
      // procedure.
      EXPECT_TRUE(msg.Defaulted);
    }
  }
}

TEST_F(ResponseTableTest, ResponseSetsTheAnswer) {
  TDerivedObject object;
  TMessage msg{HWND(), WM_MOUSEMOVE};
  object.Dispatch(msg);
  // 7 is the value set in TDerivedObject::Move.
  EXPECT_EQ(msg.Result, 7);
}

TEST_F(ResponseTableTest, BaseObjectKeepsItsOwnAnswers) {
  TBaseObject object;
  TMessage msg{HWND(), WM_MOUSEMOVE};
  object.Dispatch(msg);
  ASSERT_EQ(object.calls.size(), 1u);
  // The derived table must have no effect on objects of the base class.
  EXPECT_EQ(object.calls[0], "base move");
}

}  // namespace
