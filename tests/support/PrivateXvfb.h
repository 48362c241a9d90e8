// A private Xvfb for the tests that need a real X server, whoever runs them and whatever
// display they have: started on a display number the server picks itself and names once
// it accepts connections (-displayfd), so test runs side by side never take the same one,
// and stopped with the object. Where Xvfb is not installed nothing starts, and Why() says
// so for the skip.
//
//   static PrivateXvfb* server = new PrivateXvfb();   // in SetUpTestSuite
//   if (!server->Running()) GTEST_SKIP() << server->Why();
//   Display* d = XOpenDisplay(server->Name().c_str());
#pragma once

#include <sys/types.h>

#include <string>

class PrivateXvfb {
 public:
  // screen: WIDTHxHEIGHTxDEPTH of screen 0.
  explicit PrivateXvfb(const std::string& screen = "800x600x24");
  ~PrivateXvfb();
  PrivateXvfb(const PrivateXvfb&) = delete;
  PrivateXvfb& operator=(const PrivateXvfb&) = delete;

  bool Running() const { return !name_.empty(); }
  // False when there is no Xvfb to start (a reason to skip, where a failed start is not).
  bool Installed() const { return installed_; }
  // The display's name, ":N" (empty when it did not start).
  const std::string& Name() const { return name_; }
  // Why it did not start.
  const std::string& Why() const { return why_; }

 private:
  void Start(const std::string& program, const std::string& screen);
  pid_t pid_ = -1;
  bool installed_ = false;
  std::string name_, why_;
};
