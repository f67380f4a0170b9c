// SPDX-License-Identifier: GPL-3.0-or-later
// The test for a display before the window starts.
#include "app/display_check.h"

#include <gtest/gtest.h>

using commandline::CanShowWindows;
using commandline::NoDisplayMessage;

namespace {

// Checks the display decision against environments built by hand, so the result does not depend on
// the desktop of the machine that runs it, and then the wording shown when there is no display.
// Each row of the first test fills a new environment, passes it to CanShowWindows and compares the
// answer.
TEST(DisplayCheckTest, KnowsFromTheEnvironmentWhetherAWindowCanBeShown) {
  struct Case {
    const char* what;
    QList<std::pair<const char*, const char*>> variables;
    bool can;
  };
  // A named platform decides which variable counts: DISPLAY alone does not help "wayland", but
  // "wayland;xcb" passes with it, because xcb is tried next.
  const Case cases[] = {
      {"nothing set", {}, false},
      {"an X display", {{"DISPLAY", ":0"}}, true},
      {"a Wayland display", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
      {"empty variables", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false},
      {"offscreen needs no display", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
      {"vnc with options", {{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, true},
      {"xcb without X", {{"QT_QPA_PLATFORM", "xcb"}, {"WAYLAND_DISPLAY", "wayland-0"}}, false},
      {"xcb with X", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ":1"}}, true},
      {"wayland without it", {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", ":1"}}, false},
      {"wayland-egl with it", {{"QT_QPA_PLATFORM", "wayland-egl"}, {"WAYLAND_DISPLAY", "w"}}, true},
      {"a list, the second can", {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":1"}}, true},
      {"a list, none can", {{"QT_QPA_PLATFORM", "wayland;xcb"}}, false},
  };
  for (const Case& c : cases) {
    // Starts empty and takes nothing over from the running process.
    QProcessEnvironment environment;
    for (const auto& [name, value] : c.variables) {
      environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    EXPECT_EQ(CanShowWindows(environment), c.can) << c.what;
  }
}

TEST(DisplayCheckTest, MessageIsOneGermanLineNamingTheCommandLineForms) {
  const QString message = NoDisplayMessage();
  // The guard's message handler adds the line end itself when it prints this text.
  EXPECT_FALSE(message.contains(QLatin1Char('\n')));
  EXPECT_TRUE(message.startsWith(QStringLiteral("fundwurf: ")));
  EXPECT_TRUE(message.contains(QString::fromUtf8("grafische Oberfläche")));
  EXPECT_TRUE(message.contains(QStringLiteral("--check")));
}

}  // namespace
