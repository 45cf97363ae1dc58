/*
 * Supplies the pieces of a company-specific receipt: whether it applies to a company, the
 * instalment with its amounts, the text describing what is charged, the customer's data and the
 * place-and-date line. LeLinha reads one instalment into a TLinha, which Item then turns into
 * text, querying products, customers or sales as the description demands. The functions share no
 * state; each takes its database and keys as arguments.
 */
#include "finance/receivables/ReciboPersRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "finance/receivables/ReceberRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleDocument.h"

#include <QRegularExpression>

#include <optional>

namespace ReciboPersRules {

using rtl::Currency;

namespace {

QString Dinheiro(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

// FindField is used so that an absent column yields an empty text, the same as a blank one.
QString Texto(TQuery& q, const char* f)
{
    TField* x = q.FindField(QLatin1String(f));
    return x ? x->AsString().trimmed() : QString();
}

const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

} // namespace

// An empty result switches the matching off, as EhDaEmpresa then answers false.
QString Palavra() { return FuncoesU::MiravSetting(QStringLiteral("ReciboPersonalizadoEmpresa")).trimmed(); }

bool EhDaEmpresa(const QString& razaoSocial, const QString& palavra)
{
    // Without this test an empty word would match a company whose name is empty.
    if (palavra.trimmed().isEmpty()) return false;
    // Six characters decide, ignoring case. A shorter word matches only a name that is itself no
    // longer than the word.
    return razaoSocial.trimmed().left(6).compare(palavra.trimmed().left(6), Qt::CaseInsensitive) == 0;
}

// With a slash, reading starts six characters from it, skipping the slash and the five that
// follow: "12/2024 45" gives 45. Without one, the digits of the whole text are taken. Keeping nine
// digits makes the number fit an int, and no digits give no value.
std::optional<int> Container(const QString& descricao)
{
    const int barra = descricao.indexOf(QLatin1Char('/'));
    const QString trecho = barra >= 0 ? descricao.mid(barra + 6) : descricao;
    const QString digitos = FuncoesU::OnlyDigits(trecho).left(9);
    if (digitos.isEmpty()) return std::nullopt;
    return digitos.toInt();
}

TLinha LeLinha(TDatabase& db, int recCodigo, bool umAUm)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT * FROM RECEBER WHERE REC_CODIGO = :pRec"));
    q.ParamByName(QStringLiteral("pRec")).SetValue(recCodigo);
    q.Open();
    TLinha l;
    // An unknown key returns the default line, whose fields were never filled from a row.
    if (q.Eof()) return l;
    // A null number becomes 0.
    auto inteiro = [&](const char* f) {
        return q.FieldByName(QLatin1String(f))->IsNull() ? 0 : q.FieldByName(QLatin1String(f))->AsInteger();
    };
    const ReceberRules::TParcela p = ReceberRules::ReadParcela(q);
    l.RecCodigo = recCodigo;
    l.CodCliente = inteiro("COD_CLIENTE");
    l.NotaFiscal = inteiro("NOTA_FISCAL");
    l.CodVendaItem = inteiro("COD_VENDAITEM");
    l.Descricao = Texto(q, "DESCRICAO");
    l.Nf = Texto(q, "NF");
    l.DtVencimento = p.DtVencimento;
    l.VlParcela = p.VlParcela;
    l.VlJuros = p.VlJuros;
    l.Divida = ReceberRules::Debt(p);
    // The one-by-one receipt charges the bare instalment value; otherwise the debt worked out by
    // ReceberRules is used.
    l.Valor = umAUm ? l.VlParcela : l.Divida;
    return l;
}

// The first test that fits decides: a digit anywhere in the description means a container, the
// exact text "MENSALISTA" a monthly customer, and the rest a line of a sale.
QString Item(TDatabase& db, const TLinha& l)
{
    if (l.Descricao.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        // A container: its size by the number read from the description.
        QString tamanho;
        // A digit may stand only before or just after the slash; then no number is found and the
        // size stays empty, but the text is still returned.
        if (const std::optional<int> n = Container(l.Descricao))
            tamanho =
                db.QueryValue(QStringLiteral("SELECT FIRST 1 PROD_TAMANHO FROM PRODUTOS WHERE PROD_APTO = ?"), {*n})
                    .toString()
                    .trimmed();
        return QString::fromUtf8(" (Nº ") + l.Nf + QStringLiteral(" - ") + tamanho + QStringLiteral(" - R$") +
               Dinheiro(l.Valor) + QLatin1Char(')');
    }
    if (l.Descricao == QLatin1String("MENSALISTA")) {
        TQuery c(&db);
        c.SQL.SetText(QStringLiteral("SELECT CLI_VLMENSAL, CLI_MAXTROCA, CLI_TAMCOMBINADO, CLI_NRCONTRATO FROM "
                                     "CLIENTES WHERE COD_CLIENTE = :pCliente"));
        c.ParamByName(QStringLiteral("pCliente")).SetValue(l.CodCliente);
        c.Open();
        // Each container of a monthly customer carries this same monthly value, zero when the
        // customer is not found.
        const QString mensal = Dinheiro(c.Eof() ? Currency() : Currency(c.Fields(0)->AsFloat()));
        const int maxTroca = c.Eof() || c.Fields(1)->IsNull() ? 0 : c.Fields(1)->AsInteger();
        const QString tamanho = c.Eof() ? QString() : c.Fields(2)->AsString().trimmed();
        const QString contrato = c.Eof() ? QString() : c.Fields(3)->AsString().trimmed();
        TQuery v(&db);
        v.SQL.SetText(QStringLiteral(
            "SELECT I.VENDAITEM_OS, I.VENDAITEM_TAMANHO FROM VENDAITEM I LEFT JOIN VENDA V ON (V.NOTA_FISCAL = "
            "I.NOTA_FISCAL) WHERE V.COD_CLIENTE = :pCliente AND I.INICIO >= :pInicio AND I.INICIO < :pFim AND "
            "I.MENSALISTA = 'S' ORDER BY I.VENDAITEM_OS"));
        int y = 0, m = 0, d = 0;
        rtl::DecodeDate(l.DtVencimento, y, m, d);
        // The period is the month of the due date, closed at the start and open at the end: due on
        // 15/03 it runs from 01/03 up to but not including 01/04, so entries with a time on the
        // last day are counted.
        const rtl::TDateTime inicio = rtl::EncodeDate(y, m, 1);
        v.ParamByName(QStringLiteral("pCliente")).SetValue(l.CodCliente);
        v.ParamByName(QStringLiteral("pInicio")).SetValue(CaixaRules::When(inicio));
        v.ParamByName(QStringLiteral("pFim")).SetValue(CaixaRules::When(rtl::IncMonth(inicio, 1)));
        v.Open();
        QString out;
        int linhas = 0;
        for (; !v.Eof(); v.Next(), ++linhas)
            out += QString::fromUtf8(" (Nº ") + v.Fields(0)->AsString().trimmed() + QStringLiteral(" - ") +
                   v.Fields(1)->AsString().trimmed() + QStringLiteral(" - R$") + mensal + QLatin1Char(')');
        // Tops the list up to CLI_MAXTROCA entries, numbering on from the lines found: with two
        // lines, a maximum of 4 and contract 77 it adds 77/3 and 77/4. When the lines already
        // reach the maximum, nothing is added.
        for (int s = linhas + 1; s <= maxTroca; ++s)
            out += QString::fromUtf8(" (Nº ") + contrato + QLatin1Char('/') + QString::number(s) +
                   QStringLiteral(" - ") + tamanho + QStringLiteral(" - R$") + mensal + QLatin1Char(')');
        return out;
    }
    // The size of the sale's line the instalment charges.
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(db, l.NotaFiscal);
    // A missing sale or line leaves the size empty instead of failing. This branch prints
    // VlParcela, so the choice made in Valor has no effect on it.
    const SaleDocument::TLine* line = sale ? sale->Line(l.CodVendaItem) : nullptr;
    const QString tamanho = line ? line->VendaitemTamanho.trimmed() : QString();
    return QStringLiteral(" (") + tamanho + QStringLiteral(" - R$") + Dinheiro(l.VlParcela) + QLatin1Char(')');
}

TCliente Cliente(TDatabase& db, int codCliente)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT C.NOME_RAZAO, COALESCE(C.CELULAR, C.TELEFONE_RESIDENCIAL) AS TELEFONE, C.ENDERECO_RESIDENCIAL, "
        "C.NR_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, C.TIPO_CLIENTE, C.CPF_CNPJ, C.CLI_END_COBRANCA, C.RG_IE, "
        "M.NOME_MUNICIPIO, E.UF FROM CLIENTES C LEFT JOIN MUNICIPIOS M ON (M.COD_IBGE = C.COD_IBGE) LEFT JOIN "
        "ESTADOS E ON (E.COD_ESTADO = C.COD_ESTADO) WHERE C.COD_CLIENTE = :pCliente"));
    q.ParamByName(QStringLiteral("pCliente")).SetValue(codCliente);
    q.Open();
    TCliente c;
    if (q.Eof()) return c;
    c.Nome = Texto(q, "NOME_RAZAO");
    c.Telefone = Texto(q, "TELEFONE");
    const QString rua = Texto(q, "ENDERECO_RESIDENCIAL");
    // Number and district are read only when there is a street; a blank number becomes "S/N".
    if (!rua.isEmpty()) {
        const QString nr = Texto(q, "NR_RESIDENCIAL");
        c.Endereco = rua + QStringLiteral(", ") + (nr.isEmpty() ? QStringLiteral("S/N") : nr);
        if (!Texto(q, "BAIRRO_RESIDENCIAL").isEmpty())
            c.Endereco += QStringLiteral(", ") + Texto(q, "BAIRRO_RESIDENCIAL");
    }
    if (!Texto(q, "NOME_MUNICIPIO").isEmpty()) {
        c.Endereco += QStringLiteral(" - ") + Texto(q, "NOME_MUNICIPIO");
        if (!Texto(q, "UF").isEmpty()) c.Endereco += QLatin1Char('/') + Texto(q, "UF");
    }
    const QString doc = FuncoesU::OnlyDigits(Texto(q, "CPF_CNPJ"));
    // The mask is applied to bare digits, so stored punctuation does not matter. Only the exact
    // type "FÍSICA" selects the CPF mask; other or blank types get the CNPJ one.
    c.CpfCnpj = doc.isEmpty()                                             ? QString()
                : Texto(q, "TIPO_CLIENTE") == QString::fromUtf8("FÍSICA") ? FuncoesU::FormatCpf(doc)
                                                                          : FuncoesU::FormatCnpj(doc);
    c.EnderecoCobranca = Texto(q, "CLI_END_COBRANCA");
    c.RgIe = Texto(q, "RG_IE");
    return c;
}

// The day keeps two digits and the city is used as given, for example "05 DE MARÇO DE 2024" after
// the city and a comma.
QString DataExtenso(const QString& cidade, rtl::TDateTime hoje)
{
    return cidade + QStringLiteral(", ") + rtl::FormatDateTime(QStringLiteral("dd"), hoje) + QStringLiteral(" DE ") +
           QString::fromUtf8(kMeses[rtl::MonthOf(hoje) - 1]) + QStringLiteral(" DE ") +
           QString::number(rtl::YearOf(hoje));
}

} // namespace ReciboPersRules
