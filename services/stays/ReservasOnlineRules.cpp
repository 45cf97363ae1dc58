/*
 * Converts the text columns of a web booking into local values, and a local day back into the
 * site's text. The functions keep no state and touch no database, so they can be called in any
 * order. Unreadable input comes back as an empty result and the caller decides what becomes of the
 * booking.
 */
#include "services/stays/ReservasOnlineRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"

#include <QDate>
#include <QTime>

namespace ReservasOnlineRules {

namespace {

// The widths of the local columns the site's longer texts go into.
constexpr int kNomeRazao = 60, kFantasia = 60, kTipoCliente = 20, kTelefone = 20, kCelular = 20, kRgIe = 20,
              kCpfCnpj = 20, kEmail = 60, kDescricao = 150;

// `ok` is only ever lowered, so several calls can share one flag and be tested once at the end. A
// text that ends too early gives a part shorter than `count`, which fails.
int Digits(const QString& text, int from, int count, bool& ok)
{
    const QString part = text.mid(from, count);
    bool good = part.size() == count;
    for (QChar c : part) good = good && c.isDigit();
    ok = ok && good;
    return good ? part.toInt() : 0;
}

} // namespace

std::optional<QDateTime> BookingDay(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // A dash anywhere selects the fixed positions: "2024-03-05 14:30" gives 5 March 2024 at 00:00,
    // its time dropped.
    if (t.contains(QLatin1Char('-'))) {
        bool ok = true;
        const int year = Digits(t, 0, 4, ok), month = Digits(t, 5, 2, ok), day = Digits(t, 8, 2, ok);
        const QDate d(year, month, day);
        if (!ok || !d.isValid()) return std::nullopt;
        return QDateTime(d, QTime(0, 0));
    }
    rtl::TDateTime value = 0;
    if (!rtl::TryStrToDateTime(t, value)) return std::nullopt;
    return rtl::DateTimeToQDateTime(value);
}

bool NoRoom(const QVariant& idApartamento)
{
    const QString t = idApartamento.isNull() ? QString() : idApartamento.toString().trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}

QString PersonType(const QString& pessoa)
{
    const QString t = pessoa.trimmed().toUpper();
    if (t == QLatin1String("F")) return QStringLiteral("FÍSICA");
    if (t == QLatin1String("J")) return QStringLiteral("JURÍDICA");
    return t.left(kTipoCliente);
}

TNewCustomer NewCustomer(const TBooker& b)
{
    TNewCustomer c;
    // The case is changed before the cut because upper case can lengthen a text ("ß" becomes
    // "SS").
    c.NomeRazao = b.NomeRazao.toUpper().left(kNomeRazao);
    c.Fantasia = b.ApelidoFantasia.toUpper().left(kFantasia);
    c.TipoCliente = PersonType(b.Pessoa);
    c.Observacao =
        b.Cidade.toUpper() + QStringLiteral(" - ") + b.Uf.toUpper() + QStringLiteral(" - ") + b.Pais.toUpper();
    c.Telefone = b.Telefone.left(kTelefone);
    c.Celular = b.Celular.left(kCelular);
    // The mask goes before the cut, so punctuation takes none of the width: "12.345-6" is kept as
    // "123456".
    c.RgIe = FuncoesU::OnlyDigits(b.RgIe).left(kRgIe);
    c.CpfCnpj = FuncoesU::OnlyDigits(b.CpfCnpj).left(kCpfCnpj);
    c.Email = b.Email.toLower().left(kEmail);
    return c;
}

QString GuestRemark(const QString& firstGuest) { return firstGuest.toUpper().left(kDescricao); }

QString SiteDay(const QDateTime& day)
{
    return day.isValid() ? day.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace ReservasOnlineRules
