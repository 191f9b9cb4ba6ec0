#pragma once
// Reads the barcodes of an image back with zbarimg (Debian's zbar-tools,
// installed by tools/setup.sh), so a test sees what a scanner would.

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// The decoded symbols, "TYPE:data" one per entry (for example
// "CODE-128:0001200503").
inline QStringList decodeBarcodes(const QImage &image)
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    EXPECT_FALSE(zbarimg.isEmpty()) << "zbarimg (zbar-tools) is installed by tools/setup.sh";
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("barcodes.png"));
    EXPECT_TRUE(image.save(png));
    QProcess process;
    process.start(zbarimg, {QStringLiteral("-q"), png});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace testsupport
