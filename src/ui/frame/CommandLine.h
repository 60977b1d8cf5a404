#pragma once
// The program's command line, read before the application object exists so
// that --help, --version and a wrong option need no display.
//   solbeck [--folder=DIR] [--] [LEDGER]
#include <QString>
#include <QStringList>

namespace solbeck {

struct CommandLine {
    enum class Outcome { Start, ShowHelp, ShowVersion, Wrong };
    Outcome outcome = Outcome::Start;
    QString folder;      // --folder; empty when not given
    QString ledgerFile;  // the ledger to open, as given; empty when none
    QString error;       // Japanese, when Wrong
};

// arguments without the program name.
CommandLine ParseCommandLine(const QStringList& arguments);

QString CommandLineHelp();
QString VersionText();

// Parses argv; prints the help or the version to stdout (status 0) or the
// error to stderr (status 2). Returns -1 when the program is to start.
int ReadCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace solbeck
