#pragma once
// The demo route's sounds, synthesised here so the repository carries no
// recorded samples: four wave chimes and clicks and one MIDI jingle.
#include <QByteArray>
#include <QString>
#include <vector>

namespace soundgen {

struct DemoSound {
    QString fileName;
    QByteArray bytes;
};

std::vector<DemoSound> demoSounds();

} // namespace soundgen
