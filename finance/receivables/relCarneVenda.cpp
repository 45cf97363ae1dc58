// The sale screen's "&Imprimir Carnê" and "Imprimir &Promissória": the booklet and the promissory
// note of the sale it shows, read through the sale document with the sale's customer.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/receivables/ReceberRules.h"
#include "finance/receivables/relCarneU.h"
#include "finance/receivables/relPromissoria2.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocument.h"
#include "sales/SaleScreen.h"

#include <QFile>

#include <algorithm>

namespace relCarneU {

namespace {

// The customer's part of every coupon: the name as the sale screen shows it (a walk-in's typed
// name, else the registered name) and the registration's address and documents.
CarneRules::TParcela Cliente(TDatabase& db, const SaleDocument::THeader& h)
{
    // Only the name is certain to be looked up; the early returns below hand back base with the
    // remaining texts still empty.
    CarneRules::TParcela base;
    // The code is read for the sale's own company, h.CodEmpresa, whereas the handlers in
    // RegisterScreens read their company texts by dadosF->CompanyCode.
    const QString consumidor =
        db.QueryValue(QStringLiteral("SELECT EMPRESA_COD_CONSUMIDOR FROM EMPRESA WHERE COD_EMPRESA = ?"),
                      {h.CodEmpresa})
            .toString();
    // A code of 0 or below becomes an empty text. Parceiros receives it like that, and the test
    // below then ends the method, so such a sale gets a name but no address.
    const QString codigo = h.CodCliente > 0 ? QString::number(h.CodCliente) : QString();
    base.Nome = CadVendaLeituras::Parceiros(db, codigo, consumidor, h.NotaIdentificacao, QString()).Cliente.trimmed();
    if (codigo.isEmpty()) return base;
    TQuery c(&db);
    c.SQL.SetText(CadVendaRules::CustomerListSql(CadVendaRules::TCustomerListMode::RegisterByCode, false));
    c.ParamByName(QStringLiteral("pCliente")).SetAsInteger(h.CodCliente);
    c.Open();
    // A code without a registration still gives a coupon with the name found above.
    if (c.IsEmpty()) return base;
    // A column missing from the list gives an empty text instead of a null dereference. The lambda
    // holds c by reference, so it only serves while c stands on the customer's row.
    auto texto = [&c](const char* n) {
        TField* x = c.FindField(QLatin1String(n));
        return x ? x->AsString().trimmed() : QString();
    };
    base.Fantasia = texto("FANTASIA");
    base.TipoCliente = texto("TIPO_CLIENTE");
    base.CpfCnpj = texto("CPF_CNPJ");
    base.Endereco = texto("ENDERECO_RESIDENCIAL");
    base.Numero = texto("NR_RESIDENCIAL");
    base.Referencia = texto("REFERENCIA_RESIDENCIAL");
    base.Bairro = texto("BAIRRO_RESIDENCIAL");
    base.BairroNome = texto("BAIRRO_NOME");
    base.Municipio = texto("NOME_MUNICIPIO");
    base.Uf = texto("UF");
    base.Cep = texto("CEP_RESIDENCIAL");
    base.Telefone = texto("TELEFONE_RESIDENCIAL");
    base.Celular = texto("CELULAR");
    return base;
}

// An invalid date becomes 0, the value the printing code tests for to leave a date blank, as
// TrelPromissoria2F does with DtVenda.
rtl::TDateTime Data(const QDateTime& d) { return d.isValid() ? rtl::QDateTimeToDateTime(d) : rtl::TDateTime(0); }

} // namespace

QList<CarneRules::TParcela> DaVenda(TDatabase& db, int sale)
{
    // Load is only called for a number above 0; for other numbers, and when Load returns nothing,
    // the result is an empty list.
    const std::optional<SaleDocument::TSaleDocument> d = sale > 0 ? SaleDocument::Load(db, sale) : std::nullopt;
    return d ? DoDocumento(db, *d) : QList<CarneRules::TParcela>();
}

// Builds one row per printed instalment: the customer's part is read once and copied, then the
// instalment's own values are filled in. The document is already in memory, so DaVenda can pass
// the one it loaded and DaTela the one the screen holds, and both give the same rows.
QList<CarneRules::TParcela> DoDocumento(TDatabase& db, const SaleDocument::TSaleDocument& venda)
{
    QList<CarneRules::TParcela> out;
    const SaleDocument::TSaleDocument* d = &venda;
    // The instalments as the sale screen lists them: a partial receipt's rows left out, a quote's
    // hidden plan in, in key order.
    QList<SaleDocument::TInstalment> parcelas;
    for (const SaleDocument::TInstalment& i : d->Instalments)
        if (i.Status != QLatin1String("PARCIAL")) parcelas << i;
    // The quote's plan is appended whole, without the PARCIAL test above.
    parcelas << d->QuotePlan;
    // With nothing to print the method ends here, before Cliente runs its queries.
    if (parcelas.isEmpty()) return out;
    // Stable, so rows with an equal RecCodigo keep the order they were appended in: stored
    // instalments before the quote's.
    std::stable_sort(parcelas.begin(), parcelas.end(),
                     [](const SaleDocument::TInstalment& a, const SaleDocument::TInstalment& b) {
                         return a.RecCodigo < b.RecCodigo;
                     });
    const CarneRules::TParcela base = Cliente(db, d->Header);
    for (const SaleDocument::TInstalment& i : parcelas) {
        CarneRules::TParcela p = base;
        p.Vencimento = Data(i.DtVencimento);
        p.DtVenda = Data(i.DtVenda);
        p.Nf = i.Nf.trimmed();
        p.Parcela = i.Parcela;
        // The total never falls below the instalment's own number: with NrParcelas 3, instalment 2
        // gives 2/3 and instalment 4 gives 4/4. p.Parcela must therefore be set first.
        p.TotalParcelas = std::max(d->Header.NrParcelas, p.Parcela);
        p.VlParcela = i.VlParcela;
        out << p;
    }
    return out;
}

namespace {

// The rows of the stored sale the sale screen shows, as the screen holds it; none when it shows
// none.
QList<CarneRules::TParcela> DaTela(TDatabase& db)
{
    // The document is reached through screen, which stays alive until DoDocumento has returned;
    // the rows are values and outlast it.
    const std::unique_ptr<ISaleScreen> screen = SaleScreen::Open();
    const SaleDocument::TSaleDocument* sale = screen ? screen->Document() : nullptr;
    return sale ? DoDocumento(db, *sale) : QList<CarneRules::TParcela>();
}

} // namespace

void RegisterScreens()
{
    // The handler looks up the data module and the sale when it runs, not at registration, so each
    // print takes the sale shown at that moment.
    PrincipalScreens::Register(QStringLiteral("TrelCarneF"), [](TprincipalF&) {
        if (!dadosF) return;
        TDatabase& db = *dadosF->Dados;
        const QList<CarneRules::TParcela> rows = DaTela(db);
        // No sale on the screen, or a sale without instalments, ends here without a message.
        if (rows.isEmpty()) return;
        const QString fantasia =
            db.QueryValue(QStringLiteral("SELECT FANTASIA FROM EMPRESA WHERE COD_EMPRESA = ?"), {dadosF->CompanyCode})
                .toString();
        // A missing monthly rate is passed on as 0.
        TrelCarneF rel(rows, fantasia, ReceberRules::ReadJuros(db).PcMes.value_or(0));
        if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
    });
    PrincipalScreens::Register(QStringLiteral("TrelPromissoria2F"), [](TprincipalF&) {
        if (!dadosF) return;
        TDatabase& db = *dadosF->Dados;
        const QList<CarneRules::TParcela> rows = DaTela(db);
        if (rows.isEmpty()) return;
        CarneRules::TEmpresa e;
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("SELECT RAZAO_SOCIAL, CNPJ, CIDADE, ESTADO FROM EMPRESA WHERE COD_EMPRESA = :pEmpresa"));
        q.ParamByName(QStringLiteral("pEmpresa")).SetAsInteger(dadosF->CompanyCode);
        q.Open();
        // The fields are taken by position, so the SELECT list and this initializer must change
        // together. Without a company row e keeps its empty defaults.
        if (!q.IsEmpty())
            e = {q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(), q.Fields(3)->AsString()};
        q.Close();
        TrelPromissoria2F rel(rows, e, ReceberRules::ReadJuros(db).PcMes.value_or(0));
        const QString picture = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\promissoria.bmp"));
        // The constructor has created the image, and the picture must be in it before Preview
        // draws the pages. Without the file the note prints with no picture.
        if (QFile::exists(picture)) rel.imgPromissoria->LoadFromFile(picture);
        if (!rel.Preview()) MessageDlg(rel.ErrorText(), mtInformation, {mbOK});
    });
}

} // namespace relCarneU
