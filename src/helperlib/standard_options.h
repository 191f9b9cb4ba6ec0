#pragma once
// --help and --version with Japanese descriptions, for the programs whose
// command line is a QCommandLineParser of their own.

#include <QCommandLineOption>

class QCommandLineParser;

namespace helperlib {

struct StandardOptions {
    QCommandLineOption help;
    QCommandLineOption version;
};

// Adds both options to parser and returns them for isSet().
StandardOptions addStandardOptions(QCommandLineParser &parser);

} // namespace helperlib
