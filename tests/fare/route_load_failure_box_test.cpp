/*
 * Checks that the failure box shows a load result's message as plain text under the caller's
 * title, with an OK button and no icon.
 */
#include "fare/route_load_failure_box.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

namespace fare {
namespace {

TEST(RouteLoadFailureBox, ShowsTheMessageUnderTheGivenTitle)
{
    const RouteLoadResult result{RouteLoadStatus::StartBeyondData, kStartBeyondDataMessage};
    // Without a parent no other object deletes the box, so the test owns it.
    std::unique_ptr<QMessageBox> box(createRouteLoadFailureBox(nullptr, QStringLiteral("ミルネ盤 - 型番:mirune"), result));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("ミルネ盤 - 型番:mirune"));
    EXPECT_EQ(box->text(), kStartBeyondDataMessage);
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

} // namespace
} // namespace fare
