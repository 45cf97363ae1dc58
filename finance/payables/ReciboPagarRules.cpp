/*
 * Builds the texts of a payable's receipt from database rows. Le loads one PARCELAS_PAGAR row into
 * a TParcela, and Referente, Valor and Console turn such records into text and amounts without
 * going back to the database. Credor picks the payee from the codes in that same record, while
 * ChequesDoPagamento reads the cheques under its PgtoCodigo and Cheques formats them. Nothing is
 * kept between calls, and GravaNumero is the one function here that writes.
 */
#include "finance/payables/ReciboPagarRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

namespace ReciboPagarRules {

namespace {

// A column absent from the result reads the same as a null one, as empty text, so toInt() on it
// gives 0 in Le.
QString Texto(TQuery& q, const char* f)
{
    TField* x = q.FindField(QLatin1String(f));
    return x && !x->IsNull() ? x->AsString() : QString();
}

// Null and absent columns give zero, which the payment lines of the receipt then leave out.
rtl::Currency Dinheiro(TQuery& q, const char* f)
{
    TField* x = q.FindField(QLatin1String(f));
    return x && !x->IsNull() ? rtl::Currency(x->AsFloat()) : rtl::Currency();
}

// No thousands separator, and at least one digit before the two decimals.
QString Formata(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("########0.00"), v); }

} // namespace

// chave is matched against CD_CONTASPAGAR, the instalment's own key, while PAGAR_ID ties the
// instalments of one document together for MAIOR. If no row is found, the record comes back with
// its defaults: zeros, empty texts and Aberta false.
TParcela Le(TDatabase& db, int chave)
{
    TParcela p;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT P.*, (SELECT MAX(X.NR_PARCELA) FROM PARCELAS_PAGAR X WHERE X.PAGAR_ID = P.PAGAR_ID) AS MAIOR "
        "FROM PARCELAS_PAGAR P WHERE P.CD_CONTASPAGAR = :pChave"));
    q.ParamByName(QStringLiteral("pChave")).SetValue(chave);
    q.Open();
    if (q.Eof()) return p;
    p.Nf = Texto(q, "NF");
    p.Descricao = Texto(q, "DESCRICAO");
    p.Bandeira = Texto(q, "BANDEIRA");
    p.NrParcela = Texto(q, "NR_PARCELA").toInt();
    p.TotParcelas = Texto(q, "TOT_PARCELAS").toInt();
    p.PgtoCodigo = Texto(q, "PGTO_CODIGO").toInt();
    p.MaiorParcela = Texto(q, "MAIOR").toInt();
    // Anything but "N", a null included, counts as settled, and Valor then adds up the payment
    // columns instead of taking VlParcela.
    p.Aberta = Texto(q, "BO_RECEBIDA") == QLatin1String("N");
    p.VlParcela = Dinheiro(q, "VLR_PARCELA");
    p.Dinheiro = Dinheiro(q, "VL_REC_DINHEIRO");
    p.Banco = Dinheiro(q, "VL_REC_BANCO");
    p.Cheque = Dinheiro(q, "VL_REC_CHEQUE");
    p.TrocoDinheiro = Dinheiro(q, "VL_TROCO_DINHEIRO");
    p.TrocoCheque = Dinheiro(q, "VL_TROCO_CHEQUE");
    p.TrocoBanco = Dinheiro(q, "VL_TROCO_BANCO");
    p.CodCliente = Texto(q, "COD_CLIENTE").toInt();
    p.CodFuncionario = Texto(q, "COD_FUNCIONARIO").toInt();
    p.Empresa = Texto(q, "CD_EMPRESA").toInt();
    return p;
}

// Instalment 2 of a document whose largest number is 5, with Nf 123, gives " PAGAMENTO DA PARC.2/5
// DO DOC 123". A description that starts with the eight letters RESTANTE turns this into the
// partial payment wording. Without an Nf that whole part is left out.
QString Referente(const TParcela& p)
{
    QString r;
    if (!p.Nf.isEmpty())
        r += (p.Descricao.left(8) == QLatin1String("RESTANTE") ? QStringLiteral(" PAGAMENTO PARCIAL DA PARC.")
                                                               : QStringLiteral(" PAGAMENTO DA PARC.")) +
             QString::number(p.NrParcela) + u'/' + QString::number(p.MaiorParcela) + QStringLiteral(" DO DOC ") + p.Nf;
    if (!p.Descricao.isEmpty()) r += QStringLiteral(" REF: ") + p.Descricao;
    r += QStringLiteral(".\r\rFORMA DE PAGAMENTO:");
    const std::pair<QString, rtl::Currency> linhas[] = {
        {QStringLiteral("PAGO EM DINHEIRO: "), p.Dinheiro},   {p.Bandeira + QStringLiteral(": "), p.Banco},
        {QStringLiteral("PAGO EM CHEQUE: "), p.Cheque},       {QStringLiteral("TROCO EM DINHEIRO: "), p.TrocoDinheiro},
        {QStringLiteral("TROCO EM CHEQUE: "), p.TrocoCheque},
    };
    // Lines with a zero amount are skipped. TrocoBanco has no line in the table, although Valor
    // subtracts it.
    for (const auto& [rotulo, valor] : linhas)
        if (valor > rtl::Currency()) r += u'\r' + rotulo + Formata(valor);
    return r;
}

// Settled with 100 in money and 50 by cheque, less 10 of change in money, gives 140.00.
QString Valor(const TParcela& p)
{
    if (p.Aberta) return Formata(p.VlParcela);
    return Formata(p.Dinheiro + p.Banco + p.Cheque - p.TrocoDinheiro - p.TrocoCheque - p.TrocoBanco);
}

// Runs once over the selection, building the text and the sums together. The number after the
// slash is TotParcelas here, where Referente uses MaiorParcela. An open instalment adds VlParcela
// to the total, but its payment columns still go into the sums listed below.
TConsole Console(const QList<TParcela>& parcelas)
{
    TConsole out;
    rtl::Currency dinheiro, banco, cheque, trocoDinheiro, trocoCheque;
    for (int i = 0; i < parcelas.size(); ++i) {
        const TParcela& p = parcelas.at(i);
        out.Total +=
            p.Aberta ? p.VlParcela : p.Dinheiro + p.Banco + p.Cheque - p.TrocoDinheiro - p.TrocoCheque - p.TrocoBanco;
        if (!p.Nf.isEmpty())
            out.Referente +=
                (p.Descricao.left(8) == QLatin1String("RESTANTE") ? QStringLiteral(" PAGAMENTO PARCIAL DA PARC.")
                                                                  : QStringLiteral(" PAGAMENTO DA PARC.")) +
                QString::number(p.NrParcela) + u'/' + QString::number(p.TotParcelas) + QStringLiteral(" DO DOC ") +
                p.Nf;
        if (!p.Descricao.isEmpty()) out.Referente += QStringLiteral(" REF: ") + p.Descricao;
        // With three instalments, i = 0 is followed by a comma, i = 1 by " E " and i = 2 by
        // nothing. With a single one, size - 2 is -1 and neither branch applies.
        if (i < parcelas.size() - 2) out.Referente += u',';
        else if (i == parcelas.size() - 2) out.Referente += QStringLiteral(" E ");
        dinheiro += p.Dinheiro;
        banco += p.Banco;
        cheque += p.Cheque;
        trocoDinheiro += p.TrocoDinheiro;
        trocoCheque += p.TrocoCheque;
    }
    out.Valor = Formata(out.Total);
    out.Referente += QStringLiteral(".\r\rFORMA DE PAGAMENTO:");
    // last() needs a non-empty list, hence the test; an empty selection still gives a total of
    // zero and the closing text.
    const QString bandeira = parcelas.isEmpty() ? QString() : parcelas.last().Bandeira;
    const std::pair<QString, rtl::Currency> linhas[] = {
        {QStringLiteral("PAGO EM DINHEIRO: "), dinheiro},   {bandeira + QStringLiteral(": "), banco},
        {QStringLiteral("PAGO EM CHEQUE: "), cheque},       {QStringLiteral("TROCO EM DINHEIRO: "), trocoDinheiro},
        {QStringLiteral("TROCO EM CHEQUE: "), trocoCheque},
    };
    for (const auto& [rotulo, valor] : linhas)
        if (valor > rtl::Currency()) out.Referente += u'\r' + rotulo + Formata(valor);
    return out;
}

// Counts digits and ignores punctuation: 123.456.789-09 has 11 and gives false. Any other count,
// an empty document included, gives true.
bool DocumentoCnpj(const QString& documento)
{
    int digitos = 0;
    for (QChar c : documento)
        if (c.isDigit()) ++digitos;
    return digitos != 11;
}

// An employee code above zero takes precedence over the supplier; otherwise CodCliente is used as
// it stands, even when it is 0.
TCredor Credor(TDatabase& db, const TParcela& p)
{
    TCredor c;
    if (p.CodFuncionario > 0) {
        c.Nome = db.QueryValue(QStringLiteral("SELECT NM_FUNCIONARIO FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ?"),
                               {p.CodFuncionario})
                     .toString();
        c.Documento =
            db.QueryValue(QStringLiteral("SELECT CPF FROM FUNCIONARIO WHERE COD_FUNCIONARIO = ?"), {p.CodFuncionario})
                .toString();
    } else {
        c.Nome = db.QueryValue(QStringLiteral("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = ?"), {p.CodCliente})
                     .toString();
        c.Documento =
            db.QueryValue(QStringLiteral("SELECT CPF_CNPJ FROM CLIENTES WHERE COD_CLIENTE = ?"), {p.CodCliente})
                .toString();
    }
    // Decided by the slash in the stored text, not by the number of digits as in DocumentoCnpj.
    c.Cnpj = c.Documento.contains(u'/');
    return c;
}

QList<ChequesRules::TCheque> ChequesDoPagamento(TDatabase& db, int pgtoCodigo)
{
    QList<ChequesRules::TCheque> out;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, DT_PREDATADO, TITULAR, CHEQ_AGENCIA, CHEQ_DIGITO_A, "
        "CHEQ_CONTA, CHEQ_DIGITO_C FROM CHEQUES WHERE PGTO_CODIGO = :pPgto ORDER BY NR_SEQ"));
    q.ParamByName(QStringLiteral("pPgto")).SetAsInteger(pgtoCodigo);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        ChequesRules::TCheque c;
        c.NrSeq = Texto(q, "NR_SEQ").toInt();
        c.NrCheque = Texto(q, "NR_CHEQUE").toInt();
        // CodBanco stays unset on null, which lets Cheques tell a missing bank from a bank with
        // code 0.
        if (!q.FieldByName(QStringLiteral("COD_BANCO"))->IsNull())
            c.CodBanco = q.FieldByName(QStringLiteral("COD_BANCO"))->AsInteger();
        c.Valor = Dinheiro(q, "VL_CHEQUE");
        TField* pre = q.FieldByName(QStringLiteral("DT_PREDATADO"));
        c.Predatado = pre->IsNull() ? 0 : pre->AsDateTime();
        c.Titular = Texto(q, "TITULAR");
        c.Agencia = Texto(q, "CHEQ_AGENCIA");
        c.DigitoA = Texto(q, "CHEQ_DIGITO_A");
        c.Conta = Texto(q, "CHEQ_CONTA");
        c.DigitoC = Texto(q, "CHEQ_DIGITO_C");
        out << c;
    }
    return out;
}

// Gives one line per cheque, in the order received. Blank branch and account parts vanish with
// their labels, so a cheque with just branch 0123 starts "Agência:0123 - CHEQUE Nº ". The list is
// filled up to four entries but not cut, so five cheques give five lines.
QStringList Cheques(TDatabase& db, const QList<ChequesRules::TCheque>& cheques)
{
    QStringList out;
    for (const ChequesRules::TCheque& c : cheques) {
        QString l;
        const std::pair<const char*, QString> partes[] = {
            {"Agência:", c.Agencia}, {"Dígito:", c.DigitoA}, {"C.C.:", c.Conta}, {"Dígito:", c.DigitoC}};
        for (const auto& [rotulo, valor] : partes)
            if (!valor.trimmed().isEmpty()) l += QString::fromUtf8(rotulo) + valor.trimmed() + QStringLiteral(" - ");
        // The name is looked up for each cheque that has a bank code; without one the text after
        // BANCO stays empty.
        const QString banco =
            c.CodBanco ? db.QueryValue(QStringLiteral("SELECT BANCO FROM BANCOS WHERE COD_BANCO = ?"), {*c.CodBanco})
                             .toString()
                       : QString();
        l += QStringLiteral("CHEQUE Nº ") + QString::number(c.NrCheque) + QStringLiteral(" DT.PRÉ. ") +
             (c.Predatado != 0 ? rtl::DateToStr(c.Predatado) : QString()) + QStringLiteral(" VLR. ") +
             rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c.Valor) + QStringLiteral(" BANCO ") + banco +
             QStringLiteral(" TITULAR ") + c.Titular;
        out << l;
    }
    while (out.size() < 4) out << QString();
    return out;
}

// The column set holds NR_RECIBO alone, and the write goes through MoneyRows with the same key
// that Le reads by.
void GravaNumero(TDatabase& db, int chave, int numero)
{
    MoneyRows::TColumns set;
    set.Set("NR_RECIBO", numero);
    MoneyRows::ChangePayables(db, MoneyRows::TPayables::Instalment, chave, set);
}

} // namespace ReciboPagarRules
