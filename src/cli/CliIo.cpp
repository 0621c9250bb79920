/*
 * Console helpers for the CLI. JSON objects go to stdout as one compact line each. Errors go to
 * stderr, prefixed with the tool's name, and each helper returns the matching exit code. The
 * program folder is looked up once per process, and per-command parsing handles --help with a
 * usage line that names the subcommand.
 */
#include "cli/CliIo.h"

#include <QJsonDocument>

#include <cstdio>

#include "cli/CliCommand.h"
#include "util/ProgramFolder.h"

namespace lumaplot::cli {

void PrintJsonLine(const QJsonObject& object) {
  // The compact form keeps each object on one line, and the flush makes every line reach a reading
  // pipe at once.
  const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int Fail(const QString& message) {
  std::fprintf(stderr, "lumaplot-cli: %s\n", message.toUtf8().constData());
  return kExitFailure;
}

int UsageError(const QString& message) {
  std::fprintf(stderr, "lumaplot-cli: %s\nTry 'lumaplot-cli --help'.\n",
               message.toUtf8().constData());
  return kExitUsage;
}

std::string CliProgramFolder() {
  // The static initialiser runs once, so the lookup and its note on stderr happen only on the
  // first call; later calls return the cached string.
  static const std::string folder = [] {
    std::string note;
    std::string chosen = ProgramFolderForReading(ExecutablePath(), &note);
    if (!note.empty()) std::fprintf(stderr, "lumaplot-cli: %s\n", note.c_str());
    return chosen;
  }();
  return folder;
}

// True only when the command should run; on a parse error or --help it returns false, with
// `status` set to the exit code to use.
bool ParseCommandLine(QCommandLineParser& parser, const QString& command, const QStringList& args,
                      int& status) {
  const QCommandLineOption help(QStringList{"h", "help"}, "Show this help.");
  parser.addOption(help);
  QStringList full = args;
  // QCommandLineParser takes the first entry as the program name, so a name is put in front and
  // the real arguments keep their places.
  full.prepend("lumaplot-cli " + command);
  if (!parser.parse(full)) {
    status = UsageError(parser.errorText());
    return false;
  }
  if (parser.isSet(help)) {
    // Qt names the program by the path it was started with; the usage line names
    // the command as it is typed.
    QString text = parser.helpText();
    const qsizetype lineEnd = text.indexOf(" [options]");
    if (text.startsWith("Usage: ") && lineEnd > 0) {
      text.replace(0, lineEnd, "Usage: lumaplot-cli " + command);
    }
    std::fputs(text.toUtf8().constData(), stdout);
    status = kExitOk;
    return false;
  }
  return true;
}

}  // namespace lumaplot::cli
