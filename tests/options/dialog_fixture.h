#pragma once
// A dialog on a fresh settings model, with its controls found by name.

#include "options/options_dialog.h"
#include "settings/settings_model.h"

#include <QTest>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace options::testing {

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = std::make_unique<OptionsDialog>(model);
        ASSERT_TRUE(dialog->bindingErrors().isEmpty()) << dialog->bindingErrors().join(u'\n').toStdString();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }

    template <class W = QWidget>
    W *find(const char *name) const
    {
        W *w = dialog->findChild<W *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Shows page i as a user would, by its page button.
    void openPage(int i) const
    {
        QTest::mouseClick(find(QStringLiteral("Option1_%1").arg(i).toLatin1().constData()), Qt::LeftButton);
    }

    settings::SettingsModel model;
    std::unique_ptr<OptionsDialog> dialog;
};

// Clicks a check box or option button on its indicator, at its left end.
inline void clickIndicator(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, 8));
}

} // namespace options::testing
