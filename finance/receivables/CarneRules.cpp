/*
 * Turns the console's selected keys into one query, reads the rows into TParcela records and
 * builds from them the printed texts of the booklet, the promissory note and the acceptance form.
 * SelecaoSql writes the statement with its parameters and Le runs it; the other functions work on
 * the values they are given and touch no database. A date of 0 stands for "no date" from the keys
 * through Le to the cover and the interest. Amounts are rounded to the cent where interest is
 * computed, and Aceite expects the result of JurosAceite as its `juros` argument.
 */
#include "finance/receivables/CarneRules.h"

#include "core/Funcoes/ExtensoU.h"
#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

#include <algorithm>

namespace CarneRules {

// Each key becomes one term of an OR list, and its parameters carry the key's index (pCli0, pCli1)
// so that terms of the same shape do not collide. The rows come back by due date and REC_CODIGO,
// not in the order of `chaves`.
TComando SelecaoSql(const QList<TChave>& chaves, bool booklet)
{
    TComando c;
    QStringList termos;
    for (int i = 0; i < chaves.size(); ++i) {
        const TChave& k = chaves[i];
        const QString n = QString::number(i);
        // A key of 1 or more identifies the row alone, so the other fields of the TChave are
        // ignored.
        if (k.RecCodigo >= 1) {
            termos << QStringLiteral("R.REC_CODIGO = :pRec%1").arg(n);
            c.Params.insert(QStringLiteral("pRec") + n, k.RecCodigo);
            continue;
        }
        QStringList t = {QStringLiteral("R.COD_CLIENTE = :pCli%1").arg(n),
                         QStringLiteral("R.PARCELA = :pParc%1").arg(n), QStringLiteral("R.VL_PARCELA = :pVl%1").arg(n)};
        c.Params.insert(QStringLiteral("pCli") + n, k.CodCliente);
        c.Params.insert(QStringLiteral("pParc") + n, k.Parcela);
        c.Params.insert(QStringLiteral("pVl") + n, CaixaRules::Money(k.VlParcela));
        // Without a NotaFiscal the term puts no condition on the column; it does not ask for NULL.
        if (k.NotaFiscal) {
            t << QStringLiteral("R.NOTA_FISCAL = :pNota%1").arg(n);
            c.Params.insert(QStringLiteral("pNota") + n, *k.NotaFiscal);
        }
        // The payment date takes part in both cases: an unpaid row has to be matched with IS NULL,
        // because a comparison with NULL is never true in SQL.
        if (k.DtPgto != 0) {
            t << QStringLiteral("R.DT_PGTO = :pPgto%1").arg(n);
            c.Params.insert(QStringLiteral("pPgto") + n, CaixaRules::When(k.DtPgto));
        } else {
            t << QStringLiteral("R.DT_PGTO IS NULL");
        }
        termos << QStringLiteral("(") + t.join(QStringLiteral(" AND ")) + QStringLiteral(")");
    }
    // An empty selection still needs a condition after WHERE; this one keeps the statement valid
    // and returns no rows.
    if (termos.isEmpty()) termos << QStringLiteral("1 = 0");
    // The highest instalment of the row's document, remainders and excluded rows left out.
    const QString total = QStringLiteral(
        "(SELECT MAX(D.PARCELA) FROM RECEBER D WHERE D.REC_CODIGO_RESTANTE IS NULL AND D.USUARIO_EXCLUIU IS NULL AND "
        "((R.NR_OS > 0 AND D.NR_OS = R.NR_OS) OR (COALESCE(R.NR_OS, 0) <= 0 AND R.NOTA_FISCAL > 0 AND D.NOTA_FISCAL = "
        "R.NOTA_FISCAL) OR "
        "(COALESCE(R.NR_OS, 0) <= 0 AND COALESCE(R.NOTA_FISCAL, 0) <= 0 AND D.NF = R.NF AND D.COD_CLIENTE = "
        "R.COD_CLIENTE)))");
    // The alias V exists only through the VENDA join added for the booklet below, so this
    // expression and that join must depend on the same flag.
    const QString nome =
        booklet ? QStringLiteral("CASE WHEN V.NOTA_IDENTIFICACAO <> '' AND V.COD_CLIENTE = 0 THEN V.NOTA_IDENTIFICACAO "
                                 "ELSE C.NOME_RAZAO END")
                : QStringLiteral("C.NOME_RAZAO");
    // The four texts go in through a single arg call, which does not search inserted text for
    // further place markers. The VENDA join must keep its trailing space, since the next LEFT JOIN
    // follows %3 directly.
    c.Sql =
        QStringLiteral(
            "SELECT %1 AS NOME_RAZAO, R.DT_VENCIMENTO, R.DT_VENDA, R.NF, R.PARCELA, COALESCE(%2, R.PARCELA) AS "
            "TOTALPARCELAS, "
            "R.VL_PARCELA, C.TELEFONE_RESIDENCIAL, C.CELULAR, C.FANTASIA, C.TIPO_CLIENTE, C.ENDERECO_RESIDENCIAL, "
            "C.NR_RESIDENCIAL, C.REFERENCIA_RESIDENCIAL, C.BAIRRO_RESIDENCIAL, C.CEP_RESIDENCIAL, C.CPF_CNPJ, "
            "M.NOME_MUNICIPIO, E.UF, B.BAIRRO_NOME, C.RG_IE, R.VL_JUROS, R.VL_DESCONTO, R.BO_RECEBIDA, R.REC_CODIGO "
            "FROM RECEBER R JOIN CLIENTES C ON (C.COD_CLIENTE = R.COD_CLIENTE) "
            "LEFT JOIN CAD_BAIRRO B ON (B.BAIRRO_CODIGO = C.BAIRRO_CODIGO) %3"
            "LEFT JOIN MUNICIPIOS M ON (M.COD_IBGE = C.COD_IBGE) LEFT JOIN ESTADOS E ON (E.COD_ESTADO = C.COD_ESTADO) "
            "WHERE %4 ORDER BY R.DT_VENCIMENTO, R.REC_CODIGO")
            .arg(nome, total,
                 booklet ? QStringLiteral("LEFT JOIN VENDA V ON (V.NOTA_FISCAL = R.NOTA_FISCAL) ") : QString(),
                 termos.join(QStringLiteral(" OR ")));
    return c;
}

QList<TParcela> Le(TDatabase& db, const QList<TChave>& chaves, bool booklet)
{
    const TComando c = SelecaoSql(chaves, booklet);
    TQuery q(&db);
    q.SQL.SetText(c.Sql);
    for (auto it = c.Params.cbegin(); it != c.Params.cend(); ++it) q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    QList<TParcela> out;
    // Texts are trimmed here so that the isEmpty tests of the line builders also treat a column of
    // blanks as missing.
    auto s = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString().trimmed(); };
    // NULL becomes 0, the value that Capa and JurosAceite test for a missing date.
    auto d = [&](const char* f) {
        TField* x = q.FieldByName(QLatin1String(f));
        return x->IsNull() ? rtl::TDateTime(0) : x->AsDateTime();
    };
    for (; !q.Eof(); q.Next()) {
        TParcela p;
        p.Nome = s("NOME_RAZAO");
        p.Fantasia = s("FANTASIA");
        p.TipoCliente = s("TIPO_CLIENTE");
        p.CpfCnpj = s("CPF_CNPJ");
        p.Endereco = s("ENDERECO_RESIDENCIAL");
        p.Numero = s("NR_RESIDENCIAL");
        p.Referencia = s("REFERENCIA_RESIDENCIAL");
        p.Bairro = s("BAIRRO_RESIDENCIAL");
        p.BairroNome = s("BAIRRO_NOME");
        p.Municipio = s("NOME_MUNICIPIO");
        p.Uf = s("UF");
        p.Cep = s("CEP_RESIDENCIAL");
        p.Telefone = s("TELEFONE_RESIDENCIAL");
        p.Celular = s("CELULAR");
        p.Vencimento = d("DT_VENCIMENTO");
        p.DtVenda = d("DT_VENDA");
        p.Nf = s("NF");
        p.Parcela = q.FieldByName(QStringLiteral("PARCELA"))->AsInteger();
        p.TotalParcelas = q.FieldByName(QStringLiteral("TOTALPARCELAS"))->AsInteger();
        p.VlParcela = rtl::Currency(q.FieldByName(QStringLiteral("VL_PARCELA"))->AsFloat());
        p.RgIe = s("RG_IE");
        p.VlJuros = rtl::Currency(q.FieldByName(QStringLiteral("VL_JUROS"))->AsFloat());
        p.VlDesconto = rtl::Currency(q.FieldByName(QStringLiteral("VL_DESCONTO"))->AsFloat());
        p.Aberta = s("BO_RECEBIDA") == QLatin1String("N");
        p.RecCodigo = q.FieldByName(QStringLiteral("REC_CODIGO"))->AsInteger();
        out << p;
    }
    return out;
}

// Only a person on a promissory note is named by Nome; a company on the note, and everybody on the
// booklet, gets Fantasia. The customer type is compared exactly, accent included.
QString LinhaCliente(const TParcela& p, bool promissoria)
{
    const bool pessoa = p.TipoCliente == QStringLiteral("FÍSICA");
    return QStringLiteral("CLIENTE: ") + (promissoria && pessoa ? p.Nome : p.Fantasia);
}

QString LinhaDocumento(const TParcela& p)
{
    return (p.TipoCliente == QStringLiteral("FÍSICA") ? QStringLiteral("C.P.F.: ") : QStringLiteral("CNPJ.: ")) +
           p.CpfCnpj;
}

// An empty part is dropped together with its separator, so a missing Referencia turns "RUA A, 10,
// FUNDOS - CENTRO" into "RUA A, 10 - CENTRO". The registered district name wins over the one typed
// in the customer's address.
QString LinhaEndereco(const TParcela& p)
{
    QString out = p.Endereco;
    auto add = [&](const QString& sep, const QString& part) {
        if (!part.isEmpty()) out += sep + part;
    };
    add(QStringLiteral(", "), p.Numero);
    add(QStringLiteral(", "), p.Referencia);
    add(QStringLiteral(" - "), p.BairroNome.isEmpty() ? p.Bairro : p.BairroNome);
    add(QStringLiteral(" - "), p.Municipio);
    add(QStringLiteral(" - "), p.Uf);
    add(QStringLiteral(" - "), p.Cep);
    return out;
}

QString LinhaTelefone(const TParcela& p)
{
    const QString n = p.Celular.isEmpty() ? p.Telefone : p.Celular;
    return n.isEmpty() ? QString() : QStringLiteral("TELEFONE: ") + n;
}

// An instalment of 300,00 at 2 per cent a month gives 300 × 2 ÷ 100 ÷ 30 = 0,20 a day.
rtl::Currency MoraDiaria(rtl::Currency vlParcela, double pcMes)
{
    return rtl::RoundCents(rtl::Currency(vlParcela.ToDouble() * pcMes / 100 / 30));
}

// The quotes keep "de" literal, as its "d" would otherwise be read as a day specifier. Upper case
// is applied last, so it covers the month name too.
QString DataPorExtenso(rtl::TDateTime d)
{
    return rtl::FormatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"), d).toUpper();
}

// The leading space belongs to the result, so Promessa can append it straight after the company
// name and nothing is left over when there is no CNPJ.
QString ParteCnpj(const QString& cnpj)
{
    const QString digits = FuncoesU::OnlyDigits(cnpj);
    if (digits.isEmpty() || digits == QStringLiteral("11111111111111")) return {};
    return QStringLiteral(" CNPJ: ") + FuncoesU::FormatCnpj(digits);
}

// The amount in words and the daily interest both start from VlParcela; the stored VlJuros and
// VlDesconto play no part in the note. The line break separates the promise from the interest
// clause.
QString Promessa(const TParcela& p, const TEmpresa& e, double pcMes)
{
    const QString mascara = QStringLiteral("###,###,##0.00");
    return QStringLiteral("AO(S) ") + DataPorExtenso(p.Vencimento) +
           QStringLiteral(", PAGAREI POR ESTA ÚNICA VIA DE NOTA PROMISSÓRIA À ") + e.RazaoSocial + ParteCnpj(e.Cnpj) +
           QStringLiteral(". OU À SUA ORDEM A QUANTIA DE ") +
           ExtensoU::AmountInWords(p.VlParcela.ToDouble()).trimmed().toUpper() +
           QStringLiteral(" EM MOEDA CORRENTE DESTE PAÍS.") + QStringLiteral(" PAGÁVEL EM ") + e.Cidade +
           QStringLiteral(" - ") + e.Estado + QStringLiteral(" - EM NOSSA EMPRESA.\n") +
           QStringLiteral("APÓS O VENCIMENTO, COBRAR MORA DIÁRIA R$ ") +
           rtl::FormatCurr(mascara, MoraDiaria(p.VlParcela, pcMes));
}

TCapa Capa(const TParcela& atual, const QList<rtl::TDateTime>& vencimentos)
{
    TCapa c;
    c.Fantasia = atual.Fantasia;
    c.Nome = atual.Nome;
    c.Celular = atual.Celular;
    // Unlike LinhaEndereco, the separators are printed even when a part is empty.
    c.Endereco = atual.Endereco + QStringLiteral(", ") + atual.Numero + QStringLiteral(" - ") + atual.Municipio +
                 QStringLiteral("/") + atual.Uf;
    if (atual.Vencimento != 0) c.DiaVencimento = rtl::FormatDateTime(QStringLiteral("dd"), atual.Vencimento);
    auto data = [](rtl::TDateTime d) {
        return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
    };
    if (!vencimentos.isEmpty()) {
        // These are the ends of the list as given, with no sorting, so the first date may be later
        // than the last.
        c.Primeiro = data(vencimentos.first());
        c.Ultimo = data(vencimentos.last());
    }
    return c;
}

// Days count with their fraction and rounding happens once, on the final amount: 300,00 at 3 per
// cent a month is 0,30 a day, and 2,5 days late give 0,75. An instalment not yet due is held at
// zero days, so the result does not go negative.
rtl::Currency JurosAceite(const TParcela& p, double pcMes, rtl::TDateTime agora, bool imprimirJuros)
{
    if (!imprimirJuros || pcMes <= 0 || !p.Aberta || p.Vencimento == 0) return rtl::Currency();
    const double dias = std::max(0.0, agora - p.Vencimento);
    return rtl::RoundCents(rtl::Currency(pcMes / 30 / 100 * p.VlParcela.ToDouble() * dias));
}

// The number and district are added only when there is a street, and without the `telefones`
// permission the telephone stays empty.
TAceite Aceite(const TParcela& p, rtl::Currency juros, bool telefones)
{
    const QString mascara = QStringLiteral("###,###,##0.00");
    TAceite a;
    if (!p.Endereco.isEmpty()) {
        a.Endereco = p.Endereco;
        if (!p.Numero.isEmpty()) a.Endereco += QStringLiteral(", ") + p.Numero;
        const QString bairro = p.BairroNome.isEmpty() ? p.Bairro : p.BairroNome;
        if (!bairro.isEmpty()) a.Endereco += QStringLiteral(", ") + bairro;
    }
    if (telefones) a.Telefone = p.Celular.isEmpty() ? p.Telefone : p.Celular;
    // The stored interest and discount are already inside the instalment's value, and `juros`
    // comes on top: 100,00 + 5,00 − 10,00 is shown as 95,00, and with 0,75 of interest the total
    // is 95,75. The words spell out the total, not the instalment.
    const rtl::Currency parcela = p.VlParcela + p.VlJuros - p.VlDesconto;
    const rtl::Currency total = parcela + juros;
    a.ValorParcela = rtl::FormatCurr(mascara, parcela);
    a.Juros = rtl::FormatCurr(mascara, juros);
    a.ValorReceber = rtl::FormatCurr(mascara, total);
    a.Extenso = ExtensoU::AmountInWords(total.ToDouble()).trimmed().toUpper();
    return a;
}

} // namespace CarneRules
