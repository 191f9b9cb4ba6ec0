/*
 * Loads and saves three options in an INI file that lies beside the settings file. Reading starts
 * from the defaults and replaces only values that pass their check, so one bad value does not cost
 * the others; a warning tells of the rejected value. Writing replaces the whole content.
 */
#include "settings/english_names_options.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace settings {

namespace {

const QString EnabledKey = QStringLiteral("english/enabled");
const QString SecondsKey = QStringLiteral("english/switchSeconds");
const QString PrefixKey = QStringLiteral("english/prefix");

QString valueWarning(const QString &path, const QString &key)
{
    return QStringLiteral("%1: %2 の値が正しくないため既定値を使います").arg(path, key);
}

} // namespace

QString englishNamesOptionsPath(const QString &settingsFile)
{
    // Only the last suffix is replaced: "a.b.dat" gives "a.b.ini".
    const QFileInfo info(settingsFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".ini"));
}

EnglishNamesRead readEnglishNamesOptions(const QString &path)
{
    EnglishNamesRead read;
    const QFileInfo info(path);
    // A file that does not exist yet is normal and gives the defaults without a warning.
    if (!info.exists())
        return read;
    if (!info.isFile()) {
        read.warning = QStringLiteral("%1: 通常のファイルではないため既定値を使います").arg(path);
        return read;
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        read.warning = QStringLiteral("%1: 読み取れないため既定値を使います").arg(path);
        return read;
    }
    EnglishNamesOptions &options = read.options;
    const QVariant enabled = file.value(EnabledKey);
    // A missing key keeps its default silently; only a value that is present but unreadable as
    // true, false, 1 or 0 is warned about.
    if (enabled.isValid()) {
        const QString text = enabled.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            options.enabled = true;
        else if (text != QLatin1String("false") && text != QLatin1String("0"))
            read.warning = valueWarning(path, EnabledKey);
    }
    if (file.contains(SecondsKey)) {
        bool ok = false;
        // ok turns false for text that is no integer, so that is rejected just like a number out
        // of range.
        const int seconds = file.value(SecondsKey).toInt(&ok);
        if (ok && seconds >= EnglishNamesOptions::kMinSwitchSeconds
            && seconds <= EnglishNamesOptions::kMaxSwitchSeconds)
            options.switchSeconds = seconds;
        else
            read.warning = valueWarning(path, SecondsKey);
    }
    if (file.contains(PrefixKey)) {
        const QString prefix = file.value(PrefixKey).toString();
        if (prefix.size() <= EnglishNamesOptions::kMaxPrefixLength)
            options.prefix = prefix;
        else
            read.warning = valueWarning(path, PrefixKey);
    }
    return read;
}

bool writeEnglishNamesOptions(const QString &path, const EnglishNamesOptions &options)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSettings writes a temporary file and renames it over the old one.
    QSettings file(path, QSettings::IniFormat);
    // Drops whatever keys the file held, leaving just the three set below.
    file.clear();
    file.setValue(EnabledKey, options.enabled);
    file.setValue(SecondsKey, options.switchSeconds);
    file.setValue(PrefixKey, options.prefix);
    // Forces the write now; otherwise it could wait until file is destroyed, too late for the
    // status returned here.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace settings
