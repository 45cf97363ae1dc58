/*
 * Gathers what the rental invoice prints into one TFatura, so the layout needs no query of its
 * own. Le loads the sale first and gives up before touching the result if there is none, then adds
 * the customer, the lines, the receivables and the company. Texts come out trimmed and dates
 * formatted, while the amounts of the items and the total stay as Currency for the layout to
 * format. The company arrives as a map whose keys must be upper case, since they are looked up
 * literally.
 */
#include "services/stays/relFaturaLocacaoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentNames.h"

#include <algorithm>

namespace {

// A column absent from the map gives an empty text, as a blank one does, so callers test only for
// emptiness. Byte arrays are read as UTF-8.
QString FatLocText(const QVariantMap& m, const char* key)
{
    const QVariant v = m.value(QLatin1String(key));
    return (v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray()) : v.toString()).trimmed();
}

// Tells a real phone from an empty mask: "(  )    -" is not an empty text but holds no digit.
bool FatLocHasDigit(const QString& s)
{
    for (const QChar c : s)
        if (c.isDigit()) return true;
    return false;
}

// An invalid date prints as nothing instead of being converted to a number and formatted.
QString FatLocDate(const QDateTime& t)
{
    return t.isValid() ? rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::QDateTimeToDateTime(t)) : QString();
}

QString FatLocMoney(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("######0.00"), c); }

} // namespace

namespace relFaturaLocacaoRules {

QString EnderecoEmpresa(const QVariantMap& c)
{
    QString s = FatLocText(c, "ENDERECO");
    // Each separator travels with the part it precedes, so a blank part leaves no stray mark: "Rua
    // A" with no number or district, in Campinas, SP, gives "Rua A, Campinas/SP".
    auto parte = [&s](const QString& antes, const QString& valor) {
        if (!valor.isEmpty()) s += antes + valor;
    };
    parte(QStringLiteral(", Nº"), FatLocText(c, "NR"));
    parte(QStringLiteral(", BAIRRO "), FatLocText(c, "BAIRRO"));
    parte(QStringLiteral(", "), FatLocText(c, "CIDADE"));
    parte(QStringLiteral("/"), FatLocText(c, "ESTADO"));
    const QString fone = FatLocText(c, "TELEFONE");
    if (FatLocHasDigit(fone)) s += QStringLiteral(", FONE:") + fone;
    return s;
}

QString LocalData(const QString& cidade, const QDate& hoje)
{
    // Only the city passes through ProperCase; the day is not padded with a zero.
    return FuncoesU::ProperCase(cidade) +
           QStringLiteral(", %1 de %2 de %3").arg(hoje.day()).arg(FuncoesU::MonthName(hoje.month())).arg(hoje.year());
}

QString NotaLegal()
{
    return QStringLiteral(
        "Desobrigada à emissão de Nota Fiscal de Serviços para documentar as atividades de locação de "
        "bens móveis, pois a atividade não consta da Lista de Serviços Vigente da Lei Complementar "
        "116/2003 e não é tributada pelo ISSQN, conforme entendimento fixado na Sumula Vinculante N° "
        "31 do STF.\" Conforme Lei 8846 de 21 de janeiro de 1994, art. 1° § 1° a empresa deverá "
        "emitir documento equivalente.");
}

bool Le(TDatabase& db, int venda, const QVariantMap& company, const QDate& hoje, TFatura& out)
{
    const std::optional<SaleDocument::TSaleDocument> doc = SaleDocument::Load(db, venda);
    if (!doc) return false;
    const SaleDocument::THeader& h = doc->Header;
    // Clears what an earlier call left, since the items and due dates below are appended. It comes
    // after the test above, so a failed call keeps the previous contents.
    out = {};
    out.Venda = venda;
    // Pads to at least six digits: 123 becomes "000123", and a longer number is kept whole. A
    // value that is not a number converts to 0 and prints "000000".
    out.Numero = QStringLiteral("%1").arg(h.Nf.toLongLong(), 6, 10, QLatin1Char('0'));
    out.Emissao = FatLocDate(h.DtVenda);
    out.Total = h.TotalLiquido;
    out.Observacao = h.Observacao.trimmed();
    // A customer that cannot be found becomes an empty party, so the invoice still loads, without
    // those details.
    const SaleDocument::TParty c = SaleDocument::Party(db, h.CodCliente).value_or(SaleDocument::TParty{});
    out.Nome = c.NomeRazao.trimmed();
    const QString doc_ = c.CpfCnpj.trimmed();
    // Only the exact type "FÍSICA" selects the CPF format; every other value, a blank one
    // included, takes the CNPJ format.
    out.Documento =
        c.TipoCliente.trimmed() == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(doc_) : FuncoesU::FormatCnpj(doc_);
    out.Endereco = c.EnderecoResidencial.trimmed();
    if (const QString nr = c.NrResidencial.trimmed(); !nr.isEmpty()) out.Endereco += QStringLiteral(", Nº") + nr;
    // BairroNome wins, and BairroResidencial is used only when it is blank.
    const QString bairro = c.BairroNome.trimmed().isEmpty() ? c.BairroResidencial.trimmed() : c.BairroNome.trimmed();
    if (!bairro.isEmpty()) out.Endereco += QStringLiteral(", BAIRRO ") + bairro;
    if (const QString ref = c.ReferenciaResidencial.trimmed(); !ref.isEmpty())
        out.Endereco += QStringLiteral(", ") + ref;
    out.Cep = c.CepResidencial.trimmed();
    out.Uf = c.Uf.trimmed();
    out.Cidade = c.NomeMunicipio.trimmed();
    out.RgIe = c.RgIe.trimmed();
    const QString celular = c.Celular.trimmed();
    const QString fixo = c.TelefoneResidencial.trimmed();
    // The mobile comes first and the landline is the fallback; a number without digits counts as
    // absent.
    out.Telefone = FatLocHasDigit(celular) ? celular : (FatLocHasDigit(fixo) ? fixo : QString());

    // Names are looked up by the line's own code, and a line without an entry gets a blank Codigo
    // rather than being dropped.
    const QHash<int, SaleDocument::TLineNames> names = SaleDocument::LineNames(db, venda);
    for (const SaleDocument::TLine& l : doc->Lines) {
        // Any cancelled quantity, even none, leaves the line out.
        if (!l.Qtdecancelada.isNull()) continue;
        out.Itens.push_back({names.value(l.CodVendaitem).Codigo.trimmed(), l.Servico.trimmed(), l.Qtde,
                             rtl::Currency(l.VlUnit), l.VlVendido});
    }

    // Every receivable of the sale by its due date, whether the quote's plan or the sale's.
    std::vector<SaleDocument::TInstalment> parcelas(doc->Instalments.begin(), doc->Instalments.end());
    parcelas.insert(parcelas.end(), doc->QuotePlan.begin(), doc->QuotePlan.end());
    // Undated receivables go first, then by due date, with RecCodigo settling ties. For example,
    // codes 7 and 5 due the same day and an undated 9 come out as 9, 5, 7.
    std::stable_sort(parcelas.begin(), parcelas.end(), [](const auto& a, const auto& b) {
        if (a.DtVencimento.isValid() != b.DtVencimento.isValid()) return !a.DtVencimento.isValid();
        if (a.DtVencimento != b.DtVencimento) return a.DtVencimento < b.DtVencimento;
        return a.RecCodigo < b.RecCodigo;
    });
    // Numbering starts after the merge and the sort, so it runs on across both lists and follows
    // the printed order.
    int n = 1;
    for (const SaleDocument::TInstalment& p : parcelas)
        out.Faturas << QStringLiteral("%1º VENC.: %2 - VALOR R$:%3")
                           .arg(n++)
                           .arg(FatLocDate(p.DtVencimento))
                           .arg(FatLocMoney(p.VlParcela));

    out.Razao = FatLocText(company, "RAZAO_SOCIAL");
    out.EnderecoEmpresa = EnderecoEmpresa(company);
    out.Cnpj = FuncoesU::FormatCnpj(FatLocText(company, "CNPJ"));
    out.Ie = FatLocText(company, "IE");
    out.Im = FatLocText(company, "IM");
    out.Email = FatLocText(company, "EMAIL");
    out.LocalData = LocalData(FatLocText(company, "CIDADE"), hoje);
    out.Logo = FatLocText(company, "IMAGEM_INICIAL");
    return true;
}

} // namespace relFaturaLocacaoRules
