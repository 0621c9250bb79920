/*
 * Runs the command-line program through RunCli and checks its basic contract. Help and per-command
 * help exit with status 0, and a command's help starts with its usage line. Wrong usage exits with
 * status 2 and a message on stderr, and "version" prints the compiled-in version string.
 */
#include <gtest/gtest.h>

#include "support/CliRunner.h"
#include "util/Version.h"

namespace lumaplot {
namespace {

using test::RunCli;

TEST(CliBasics, HelpListsCommandsAndSucceeds) {
  const auto r = RunCli({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.contains("Usage: lumaplot-cli COMMAND"));
  EXPECT_TRUE(r.out.contains("version"));
}

TEST(CliBasics, ACommandsHelpNamesTheCommand) {
  for (const char* command : {"pdf", "render", "record"}) {
    const auto r = RunCli({command, "--help"});
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_TRUE(r.out.startsWith(QString("Usage: lumaplot-cli ") + command + " [options]"))
        << r.out.left(80).toStdString();
  }
}

TEST(CliBasics, WrongUsageExitsTwoWithAMessage) {
  // An empty argument list counts as wrong usage too.
  const QStringList cases[] = {{}, {"no-such-command"}, {"version", "extra"}};
  for (const auto& args : cases) {
    const auto r = RunCli(args);
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty());
  }
}

TEST(CliBasics, VersionIsTheCompiledInVersion) {
  const auto r = RunCli({"version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.trimmed(), LUMAPLOT_VERSION_STRING);
}

}  // namespace
}  // namespace lumaplot
