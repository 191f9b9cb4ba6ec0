#pragma once
// Qt's own Japanese texts for its standard buttons and dialogs ("OK",
// "Cancel", the colour and file pickers, the calendar), so they read the
// same language as the labels next to them.

class QCoreApplication;

namespace helperlib {

// Installs Qt's Japanese translation (qtbase_ja from Qt's translations
// folder) on the application. Returns false, and leaves Qt's English texts,
// when the translation is not installed.
bool installQtJapanese(QCoreApplication &application);

} // namespace helperlib
