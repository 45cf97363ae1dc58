/*
 * Decides the state of a service order, the captions of its equipment columns and the number it is
 * stored under, and converts the money and kilometre texts of the screens. Nothing is kept between
 * calls: the functions work from their arguments and the database handed in. KindOf supplies the
 * kind that Captions needs, and LoadFleet builds its texts with FleetEntry. StoreUnderFreeNumber
 * ties the numbering together: it tests with NumberTaken, falls back to NextNumber and reports
 * with RenumberedMessage.
 */
#include "services/orders/OSRules.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/rtl/Currency.h"

namespace OSRules {

bool IsOpen(const QVariant& dtSaida) { return !dtSaida.isValid() || dtSaida.isNull(); }

// With IsOpen and IsCancelled this puts an order in exactly one state. The flag counts only once
// there is a closing date: "S" without a date is still open.
bool IsClosed(const QVariant& dtSaida, const QString& canceladaSN)
{
    return !IsOpen(dtSaida) && canceladaSN != QLatin1String("S");
}

bool IsCancelled(const QVariant& dtSaida, const QString& canceladaSN)
{
    return !IsOpen(dtSaida) && canceladaSN == QLatin1String("S");
}

// Outer blanks are ignored, but case and accents must match; other texts, the empty one included,
// give Equipment.
TKind KindOf(const QString& lineOfBusiness)
{
    const QString r = lineOfBusiness.trimmed();
    if (r == QStringLiteral("OFICINA MECÂNICA") || r == QStringLiteral("CONCESSIONÁRIA")) return TKind::Vehicle;
    if (r == QStringLiteral("JOALHERIA")) return TKind::Object;
    return TKind::Equipment;
}

bool FleetOnOpening(const QString& lineOfBusiness)
{
    return lineOfBusiness.trimmed() == QStringLiteral("CONCESSIONÁRIA");
}

TCaptions Captions(TKind kind, TScreen screen)
{
    // The braces below fill TCaptions by position, so reordering its members would silently move
    // captions to other boxes.
    TCaptions c;
    switch (kind) {
    case TKind::Vehicle:
        c = {QStringLiteral("Veículo"),
             QStringLiteral("Fabricante"),
             QStringLiteral("Modelo"),
             QStringLiteral("Chassis"),
             QStringLiteral("Placa"),
             screen == TScreen::Opening ? QStringLiteral("KM") : QStringLiteral("Quilometragem"),
             QStringLiteral("Dt. Entrada Veículo*"),
             QStringLiteral("Acessórios que acompanham com o veículo"),
             true};
        break;
    case TKind::Object:
        c = {QStringLiteral("Objeto"),
             QStringLiteral("Pedra"),
             QStringLiteral("Gramas"),
             QStringLiteral("Kilates"),
             QStringLiteral("Nº de série"),
             QStringLiteral("Nº do Patrimônio"),
             QStringLiteral("Data OS*"),
             QStringLiteral("Acessórios que acompanham com o objeto"),
             false};
        break;
    case TKind::Equipment:
        c = {QStringLiteral("Equipamento"),
             QStringLiteral("Fabricante"),
             QStringLiteral("Modelo"),
             screen == TScreen::View ? QStringLiteral("Ano") : QStringLiteral("Cor"),
             QStringLiteral("Nº de série"),
             QStringLiteral("Nº do Patrimônio"),
             QStringLiteral("Dt. Entrada Equipam.*"),
             QStringLiteral("Acessórios que acompanham com o equipamento"),
             false};
        break;
    }
    return c;
}

QString FleetEntry(const QString& nome, const QString& vulgar, const QString& placa, const QString& chassis)
{
    return nome + QStringLiteral(" - ") + vulgar + QStringLiteral(" - ") + (placa.isEmpty() ? chassis : placa);
}

// Entries and Codes grow together, so the index of a chosen entry finds its code. The plate is
// trimmed here because FleetEntry shows the chassis only when the plate is empty.
TFleet LoadFleet(TDatabase& db, int customer)
{
    TFleet out;
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("select cad_frota.frota_codigo,cad_frota.frota_placa,cad_frota.frota_chassis,"));
    q.SQL.Add(QStringLiteral("produtos.nome_produto,produtos.nome_vulgar from cad_frota,produtos"));
    q.SQL.Add(QStringLiteral("where cad_frota.frota_produtos_codigo=produtos.cod_produto"));
    q.SQL.Add(QStringLiteral("and cad_frota.frota_clientes_codigo=:pCliente"));
    q.SQL.Add(QStringLiteral("order by produtos.nome_produto,produtos.nome_vulgar"));
    q.ParamByName(QStringLiteral("pCliente")).SetAsInteger(customer);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        out.Entries << FleetEntry(q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(),
                                  q.FieldByName(QStringLiteral("NOME_VULGAR"))->AsString(),
                                  q.FieldByName(QStringLiteral("FROTA_PLACA"))->AsString().trimmed(),
                                  q.FieldByName(QStringLiteral("FROTA_CHASSIS"))->AsString());
        out.Codes << q.FieldByName(QStringLiteral("FROTA_CODIGO"))->AsInteger();
    }
    return out;
}

QString MoneyText(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

// A dot is never a decimal mark here: "1.234,56" is parsed as "1234,56", and "12.50" as 1250.
// Unreadable text gives the default amount instead of raising.
rtl::Currency ReadMoney(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    return rtl::StrToCurrDef(t, rtl::Currency());
}

// An empty table gives a null maximum, read as 0, so the first order is number 1. Nothing is
// reserved by the call.
int NextNumber(TDatabase& db) { return db.QueryValue(QStringLiteral("select max(nr_os) from os")).toInt() + 1; }

bool NumberTaken(TDatabase& db, int number)
{
    return number > 0 && db.QueryValue(QStringLiteral("select nr_os from os where nr_os=?"), {number}).isValid();
}

QString NumberTakenMessage() { return QStringLiteral("Nº de O.S. já existente!"); }

QString RenumberedMessage(int number)
{
    return QStringLiteral("OS já cadastrada, alterada automaticamente p/ OS nº ") + QString::number(number) +
           QLatin1Char('.');
}

int StoreUnderFreeNumber(TDatabase& db, int wanted, const std::function<void(int)>& insert, QString* message)
{
    int number = wanted;
    // Each refusal by the key means another station stored that number in the meantime; the
    // next attempt reads the largest again. A handful of stations cannot keep winning forever.
    for (int attempt = 0;; ++attempt) {
        // Each attempt has its own guard, so a refused insert is never continued in the same
        // transaction. `insert` may therefore run several times and should do nothing that must
        // happen only once.
        TTransactionGuard guard(&db, QStringLiteral("AbrirOS"));
        if (number <= 0 || NumberTaken(db, number)) number = NextNumber(db);
        try {
            insert(number);
            guard.Commit();
            break;
        } catch (const EFirebirdError& e) {
            // Errors other than a duplicate key or an update conflict go straight to the caller,
            // as does the 21st refusal (attempt 20).
            if (!(e.IsUniqueViolation() || e.IsUpdateConflict()) || attempt >= 20) throw;
            number = 0;
        }
    }
    if (message) *message = number != wanted ? RenumberedMessage(number) : QString();
    return number;
}

std::optional<QVariant> TypedKilometres(const QString& text)
{
    const QString digits = QString(text).remove(QLatin1Char('.')).trimmed();
    if (digits.isEmpty()) return QVariant(QMetaType(QMetaType::Int));
    bool ok = false;
    const int km = digits.toInt(&ok);
    if (!ok || km < 0) return std::nullopt;
    return QVariant(km);
}

} // namespace OSRules
