/*
 * Reads and writes the two burn safety switches in the Fenro/Fenro settings, one key per item.
 */
#include "app/BurnCheckSetting.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace fenro {

namespace {
QString Key(BurnCheckSetting::Item item) {
    return item == BurnCheckSetting::Item::CheckBeforeBurning ? QStringLiteral("CheckBeforeBurning")
                                                              : QStringLiteral("VerifyAfterBurning");
}
} // namespace

bool BurnCheckSetting::Load(Item item) {
    const QSettings settings(QStringLiteral("Fenro"), QStringLiteral("Fenro"));
    // A settings file with an access or format error leaves the safety on.
    if (settings.status() != QSettings::NoError) {
        return true;
    }
    // Written as "true" or "false"; only a written "false" turns the safety off.
    return settings.value(Key(item)).toString() != QLatin1String("false");
}

void BurnCheckSetting::Save(Item item, bool on) {
    QSettings(QStringLiteral("Fenro"), QStringLiteral("Fenro")).setValue(Key(item), on);
}

} // namespace fenro
