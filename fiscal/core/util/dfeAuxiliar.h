#pragma once
// State codes, UTC offsets of the date-time fields and small text helpers of the fiscal layers.

#include "platform/rtl/DateUtils.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace dfe {

// ---- States ----------------------------------------------------------------------------------

QString UFCodeToSigla(int codigo);         // 90 and 91 give "DF"; "" for an invalid code
int UFSiglaToCode(const QString& sigla);   // 0 for "EX" and for anything invalid
bool IsValidUFCode(int codigo);            // the 27 codes, 90 and 91
bool IsValidUFSigla(const QString& sigla); // the 27 abbreviations and "EX" (upper case)

// ---- Time zone -------------------------------------------------------------------------------

enum TTimeZoneModoDeteccao { tzSistema, tzPCN, tzManual };

class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return FModoDeteccao; }
    void SetModoDeteccao(TTimeZoneModoDeteccao modo);
    const QString& TimeZoneStr() const { return FTimeZoneStr; }
    // Checked only in tzManual: raises ERvdDFeException with the reason.
    void SetTimeZoneStr(const QString& value);
    void Assign(const TTimeZoneConf& source);

private:
    TTimeZoneModoDeteccao FModoDeteccao = tzSistema;
    QString FTimeZoneStr;
};

TTimeZoneConf& TimeZoneConfInstance();

// The machine's current UTC offset as ±hh:mm.
QString SystemTimeZoneOffset();
bool IsDaylightSavingTime(const QString& uf, rtl::TDateTime dataHora);
QString UFTimeZoneOffset(const QString& uf, rtl::TDateTime dataHora);
// The state's own offset at its wall-clock time dataHora, whatever the configured mode.
QString UFStateTimeZoneOffset(const QString& uf, rtl::TDateTime dataHora);
// The state's wall-clock time at the instant utc: what a document issued there states.
rtl::TDateTime UFLocalTime(const QString& uf, const QDateTime& utc);

// ---- Text helpers ----------------------------------------------------------------------------

QString DateTimeToXmlText(rtl::TDateTime dataHora); // YYYY-MM-DDThh:mm:ss
QString ZeroPadInt(int64_t valor, int tamanho);     // cut to the last tamanho characters
QString AdjustStreetNumber(bool preencher, const QString& numero);
bool IsDigitsOnly(const QString& s);
QVariant IfThenVariant(bool flag, const QVariant& seTrue, const QVariant& seFalse);
int PosFrom(const QString& sub, const QString& s, int inicio); // 1-based, 0 when absent

} // namespace dfe
