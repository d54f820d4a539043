// Windows: the implicit instance, closing (handlers, deferred destruction), close requests.
#include <string>

#include "support/HeadlessTest.h"

namespace {

// log records the order of the handlers, and alive counts live Probe objects, so a test can tell a
// closed window from a destroyed one.
struct Trace {
  std::string log;
  int alive = 0;
};
// The trace is global so it outlives every window; the fixture resets it before each test.
Trace g_trace;

class Probe : public fw::Window {
 public:
  Probe() { ++g_trace.alive; }
  ~Probe() override { --g_trace.alive; }
  // The button is parented to this window and is used by the handler test.
  fw::PushButton button{this};
  bool openSawItself = false;
  bool closeInOpen = false;

  void Event_Open() override {
    // Counted as open before Event_Open runs: the accessor finds this very window.
    openSawItself = fw::FindOpen<Probe>() == this && &fw::Implicit<Probe>() == this;
    g_trace.log += "open ";
    // closeInOpen lets a subclass close the window from inside Event_Open.
    if (closeInOpen) Close();
  }
  void Event_Close() override { g_trace.log += "close "; }
};

class NoCloseBox : public fw::Window {
 public:
  int requests = 0;
  // Without a close box, a close request only reaches Event_CloseRequest, and this override just
  // counts it without closing.
  NoCloseBox() { SetCloseBox(false); }
  void Event_CloseRequest() override { ++requests; }
};

class WindowTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // The trace is reset after the base SetUp, so each test starts with an empty log and a count
    // of zero.
    g_trace = Trace{};
  }
};

TEST_F(WindowTest, ImplicitReturnsTheOneOpenInstanceAndANewOneAfterClose) {
  // Implicit opens the window on first use and runs Event_Open; later calls return that same
  // instance while it stays open.
  Probe& first = fw::Implicit<Probe>();
  EXPECT_TRUE(first.openSawItself);
  EXPECT_TRUE(first.Visible());
  EXPECT_EQ(&fw::Implicit<Probe>(), &first);
  EXPECT_EQ(fw::OpenWindows().size(), 1u);
  EXPECT_EQ(fw::ActiveWindow(), &first);

  first.Close();
  first.Close();  // a second close does nothing
  EXPECT_EQ(g_trace.log, "open close ");
  // FindOpen no longer finds the closed window, yet the object stays alive until destruction at a
  // safe point.
  EXPECT_EQ(fw::FindOpen<Probe>(), nullptr);
  EXPECT_FALSE(first.Visible());
  EXPECT_EQ(g_trace.alive, 1);  // destroyed later, at a safe point

  // After the first window closed, Implicit makes a new instance; Settle destroys the old one,
  // leaving only the second alive.
  Probe& second = fw::Implicit<Probe>();
  EXPECT_NE(&second, &first);
  fw::test::Settle();
  EXPECT_EQ(g_trace.alive, 1);
  EXPECT_EQ(fw::FindOpen<Probe>(), &second);
}

TEST_F(WindowTest, AWindowClosedDuringItsOpenIsNeverShown) {
  struct Closer : Probe {
    Closer() { closeInOpen = true; }
  };
  // Closing inside Event_Open runs Event_Close and the window never becomes visible; Settle then
  // destroys it.
  Closer& w = fw::Implicit<Closer>();
  EXPECT_EQ(g_trace.log, "open close ");
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(fw::FindOpen<Closer>(), nullptr);
  fw::test::Settle();
  EXPECT_EQ(g_trace.alive, 0);
}

TEST_F(WindowTest, AHandlerThatClosesItsWindowFinishesBeforeTheWindowIsDestroyed) {
  Probe& w = fw::Implicit<Probe>();
  std::string seen;
  w.button.SetCaption("Go");
  // The action closes the window and then reads its button; deferred destruction keeps w and the
  // button valid until the handler returns.
  w.button.Action = [&w, &seen] {
    w.Close();
    seen = w.button.Caption();  // still alive here
  };
  fw::test::Push(w.button);
  EXPECT_EQ(seen, "Go");
  EXPECT_EQ(g_trace.alive, 1);
  fw::test::Settle();
  EXPECT_EQ(g_trace.alive, 0);
}

TEST_F(WindowTest, CloseRequestGoesToTheWindow) {
  Probe& p = fw::Implicit<Probe>();
  fw::test::RequestClose(p);  // the default handler closes
  EXPECT_EQ(g_trace.log, "open close ");
  EXPECT_EQ(fw::FindOpen<Probe>(), nullptr);

  // Without a close box, the window stays open and visible through both requests.
  NoCloseBox& n = fw::Implicit<NoCloseBox>();
  fw::test::RequestClose(n);
  fw::test::RequestClose(n);
  EXPECT_EQ(n.requests, 2);
  EXPECT_EQ(fw::FindOpen<NoCloseBox>(), &n);
  EXPECT_TRUE(n.Visible());
}

TEST_F(WindowTest, CloseRequestDuringAWaitIsAnsweredAfterIt) {
  Probe& p = fw::Implicit<Probe>();
  // Requests made inside the wait are held until it ends; the duplicate is merged, so Settle
  // answers it once.
  fw::test::Pump([&p] {
    fw::test::RequestClose(p);
    fw::test::RequestClose(p);  // asked twice, answered once
  });
  EXPECT_EQ(g_trace.log, "open ");  // not inside the wait
  EXPECT_EQ(fw::FindOpen<Probe>(), &p);
  fw::test::Settle();
  EXPECT_EQ(g_trace.log, "open close ");
  EXPECT_EQ(g_trace.alive, 0);

  // A window gone before the wait ends leaves nothing to answer.
  Probe& q = fw::Implicit<Probe>();
  // q closes itself inside the wait, so the held request finds no window afterwards and the log
  // gains a single open and close pair.
  fw::test::Pump([&q] {
    fw::test::RequestClose(q);
    q.Close();
  });
  fw::test::Settle();
  EXPECT_EQ(g_trace.log, "open close open close ");
}

TEST_F(WindowTest, SizeTitleAndMenuBarKeepTheContentSize) {
  class Sized : public fw::Window {
   public:
    fw::MenuBar bar;
    Sized() {
      auto file = std::make_unique<fw::MenuItem>();
      file->SetName("FileMenu");
      file->SetText("&File");
      bar.Append(std::move(file));
      SetTitle("Tandrel");
      SetMenuBar(&bar);
      // Equal size, minimum and maximum fix the window's size, and the menu bar must not take from
      // the content height.
      SetSize(1017, 735);
      SetMinSize(1017, 735);
      SetMaxSize(1017, 735);
    }
  };
  Sized& s = fw::Implicit<Sized>();
  EXPECT_EQ(s.Title(), "Tandrel");
  EXPECT_EQ(s.Width(), 1017);
  EXPECT_EQ(s.Height(), 735);
  // Hiding leaves no active window; Show makes it active again with its height unchanged.
  s.Hide();
  EXPECT_FALSE(s.Visible());
  EXPECT_EQ(fw::ActiveWindow(), nullptr);
  s.Show();
  EXPECT_EQ(s.Height(), 735);
  EXPECT_EQ(fw::ActiveWindow(), &s);
}

TEST_F(WindowTest, OpeningAndClosingLargeWindowsRepeatedlyLeavesNoneBehind) {
  // A round opens and closes windows of some thirty controls, many times over.
  class Big : public fw::Window {
   public:
    // The window object owns its controls, so they are released when deferred destruction deletes
    // it.
    std::vector<std::unique_ptr<fw::Control>> controls;
    Big() {
      SetSize(1017, 735);
      for (int i = 0; i < 30; ++i) {
        auto t = std::make_unique<fw::StaticText>(this);
        t->SetBounds(10, 20 * i, 100, 20);
        t->SetText("label");
        controls.push_back(std::move(t));
      }
    }
  };
  // Each round opens a new Big through Implicit, closes it and settles, so it is destroyed before
  // the next one opens.
  for (int i = 0; i < 20; ++i) {
    fw::Implicit<Big>().Close();
    fw::test::Settle();
  }
  EXPECT_EQ(fw::FindOpen<Big>(), nullptr);
  EXPECT_TRUE(fw::OpenWindows().empty());
}

}  // namespace
