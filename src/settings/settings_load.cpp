/*
 * Feeds a decoded settings file into the model, mostly one value at a time, so that each is
 * checked and signalled as a single edit. applyStoredSettings first sets the colours and panel
 * digits, which cannot be refused, then takes the pages, the operation panel and the board through
 * one Applier, running the caller's hooks in between. The first refusal makes the steps return
 * false, and the Applier's failure becomes the result. Values applied before it stay in the model,
 * and the hooks after it do not run.
 */
#include "settings_load.h"

#include "settings_fields.h"

#include <initializer_list>

namespace settings {
namespace {

template <class R>
const Field<R> *fieldNamed(const char *name)
{
    for (const Field<R> &field : record<R>().fields)
        if (qstrcmp(field.name, name) == 0)
            return &field;
    return nullptr;
}

// Looks the name up in the record types to find its limits; any only supplies the types to visit,
// and its values are not used. range stays empty for a name that no record has.
QString refusedDescription(const QString &name, const QVariant &value)
{
    QString range;
    const Settings any;
    forEachRecord(any, [&](const auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        if (const Field<R> *field = fieldNamed<R>(name.toLatin1().constData()))
            range = QStringLiteral("%1 から %2 まで").arg(field->minimum).arg(field->maximum);
    });
    return QStringLiteral("設定ファイルの %1 の値 %2 は受け付けられません（%3）。%1 から後の設定は読み込んでいません。")
        .arg(name, value.toString(), range);
}

// Passes values to the model and remembers the refusal that stopped the load; failure stays empty
// as long as apply succeeds.
class Applier {
public:
    explicit Applier(SettingsModel &model) : model_(model) {}

    bool apply(const QString &name, const QVariant &value)
    {
        if (model_.setValue(name, value))
            return true;
        failure = SettingsFailure{SettingsErrorInvalidValue, refusedDescription(name, value)};
        return false;
    }

    // Every field of the record in stored order, which is the order of its
    // page's controls.
    template <class R>
    bool applyRecord(const R &rec)
    {
        // Fields go in one by one, so where two buttons of a group are both stored as chosen, the
        // later one clears the earlier and wins.
        for (const Field<R> &field : record<R>().fields)
            if (!apply(QString::fromLatin1(field.name), fieldValue(rec, field)))
                return false;
        return true;
    }

    // The named fields of the record in the order given.
    template <class R>
    bool applyFields(const R &rec, std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            if (!apply(QString::fromLatin1(name), fieldValue(rec, *fieldNamed<R>(name))))
                return false;
        return true;
    }

    std::optional<SettingsFailure> failure;

private:
    SettingsModel &model_;
};

void run(const std::function<void()> &hook)
{
    // Calling an empty std::function throws, so a hook left out is skipped here.
    if (hook)
        hook();
}

QPoint placed(const std::function<QPoint(QPoint)> &place, QPoint stored)
{
    return place ? place(stored) : stored;
}

// The sound page sets its option buttons in the order of its button arrays,
// not in stored order.
bool applySoundPage(Applier &applier, const SoundInfo &sound)
{
    return applier.applyFields(sound, {"RouteSetSound", "ResetSound", "StepSoundSync", "StepSoundAsync",
                                       "StepSoundAlways", "StepSoundByColumn", "StepSound", "StepSoundColumn",
                                       "StepSound1", "StepSound2", "StepSound3", "TapeSoundSync", "TapeSoundAsync",
                                       "TapeSoundAlways", "TapeSoundByFlag", "TapeSound", "TapeSound1", "TapeSound2",
                                       "TapeSound3"});
}

bool applyOptionPages(Applier &applier, const Settings &stored, const SettingsLoadHooks &hooks)
{
    if (!applier.applyRecord(stored.folderInfo) || !applier.applyRecord(stored.panelInfo))
        return false;
    run(hooks.reapplyBacklight);
    if (!applier.applyRecord(stored.degitInfo) || !applier.applyRecord(stored.chimeiInfo)
        || !applySoundPage(applier, stored.soundInfo) || !applier.applyRecord(stored.seiriPrevInfo))
        return false;
    run(hooks.setPlgin);
    return true;
}

// The pad index itself is only kept; it is the frame double-click that
// cannot take an index outside its two frames, so the check boxes are set
// before it is refused.
bool applyOperationPanel(Applier &applier, const CtrlDataInfo &ctrl, const SettingsLoadHooks &hooks)
{
    // Both coordinates pass through the hook as one point, then reach the model as two settings.
    // The model, and the text of a refusal, get the moved position and not the stored one.
    const QPoint position = placed(hooks.placeOperationPanel, {ctrl.CtlLeft, ctrl.CtlTop});
    if (!applier.apply(QStringLiteral("CtlLeft"), position.x()) || !applier.apply(QStringLiteral("CtlTop"), position.y())
        || !applier.applyFields(ctrl, {"ScrollSpeed", "ScrollWait", "PreviewOpen", "LateNightFare", "KeypadIndex"}))
        return false;
    // Runs only once the model has taken the index, so the hook does not see a refused one.
    if (hooks.keypadFrame)
        hooks.keypadFrame(ctrl.KeypadIndex);
    return true;
}

bool applyBoard(Applier &applier, const FormInfo &form, const SettingsLoadHooks &hooks)
{
    const QPoint position = placed(hooks.placeBoard, {form.BoardLeft, form.BoardTop});
    return applier.apply(QStringLiteral("BoardLeft"), position.x())
           && applier.apply(QStringLiteral("BoardTop"), position.y());
}

} // namespace

std::optional<SettingsFailure> applyStoredSettings(SettingsModel &model, const Settings &stored,
                                                   const SettingsLoadHooks &hooks)
{
    model.setCustColors(stored.custColors);
    model.setDegitPanels(stored.degitPanels);
    if (hooks.showStoredLook)
        hooks.showStoredLook(stored);
    Applier applier(model);
    if (!applyOptionPages(applier, stored, hooks) || !applyOperationPanel(applier, stored.ctrlDataInfo, hooks)
        || !applyBoard(applier, stored.formInfo, hooks))
        return applier.failure;
    run(hooks.setProp);
    return std::nullopt;
}

// The fresh model starts from first-run values and has no listeners. With no hooks the window
// positions are tested as stored, whereas a load with placing hooks tests the moved ones.
std::optional<SettingsFailure> firstRefusedSetting(const Settings &stored)
{
    SettingsModel model;
    return applyStoredSettings(model, stored, {});
}

} // namespace settings
