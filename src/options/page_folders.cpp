// Page 0: the folders of the fare data and the announcement data.
#include "options/options_pages.h"
#include "options/page_controls.h"
#include "options/pickers.h"

#include <QGroupBox>

namespace options {

namespace {

struct FolderRow {
    const char *label;
    const char *openCaption;
    const char *setting;
};

// The index numbers a row's controls, so the setting here must be the one that Rows gives to Text2
// with the same index.
const FolderRow Folders[] = {
    {"運賃データ(*.hy3)のあるフォルダー：", "上記運賃データの場所をエクスプローラで開く", "FareDataFolder"},
    {"放送用データ(*****Tp.csv)のあるフォルダー：", "上記放送用データの場所をエクスプローラで開く", "TapeDataFolder"},
};

const binding::Row Rows[] = {
    {"Text2_0", "FareDataFolder"},
    {"Text2_1", "TapeDataFolder"},
};

} // namespace

void buildFoldersPage(QGroupBox &frame, PageContext &page)
{
    for (int i = 0; i < 2; ++i) {
        const FolderRow &row = Folders[i];
        // The groups start at 30 and 130; the second ends at 202, within the 333 pixels of the
        // page.
        const int top = 30 + i * 100;
        addLabel(&frame, indexed("Label3", i), QString::fromUtf8(row.label), QRect(16, top, 480, 16));
        addTextBox(&frame, indexed("Text2", i), QRect(16, top + 20, 468, 22));
        // Picker and opener get the model and the setting's name, not the text box, which is tied
        // to the same setting only by its row.
        connectFolderPicker(addButton(&frame, indexed("Command3", i), QStringLiteral("..."), QRect(488, top + 20, 28, 22)),
                            page.owner, page.model, row.setting);
        connectFolderOpener(addButton(&frame, indexed("Command10", i), QString::fromUtf8(row.openCaption),
                                      QRect(16, top + 48, 300, 24)),
                            page.model, row.setting);
    }
    page.bind(Rows);
}

} // namespace options
