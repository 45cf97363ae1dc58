/*
 * Builds 40-column receipts line by line from structs the caller has filled, without reading the
 * database. ConsoleReceipt and OneByOneReceipt put the margin before the text of their lines and
 * add them in printing order, so the order of the calls is the layout. Both share the warranty
 * block and the closing feed, while the signature block appears in the console receipt.
 */
#include "finance/receivables/Recibo40Rules.h"

#include "core/Funcoes/FuncoesU.h"

namespace Recibo40Rules {

using rtl::Currency;

namespace {

// The 40 columns do not count the margin: with MargemEsq 2 a rule takes 3 blanks plus 40 dashes,
// 43 characters.
const QString kTracos = QString(40, QLatin1Char('-'));

QString Valor(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

} // namespace

// The line of business is compared exactly, without trimming, so Ramo must arrive already trimmed
// or the block is left out.
void AddCelular(print::TReceipt& r, const QString& m, const TEmpresa& e, const QString& separador, bool fechar)
{
    if (e.Ramo != QLatin1String("CELULAR")) return;
    r.Add(m + separador);
    r.Add(m + QStringLiteral("      !!!ATENÇÃO !!! GARANTIA !!!       "));
    r.Add(m + separador);
    r.Add(m + QStringLiteral("GARANTIA DE 3 MESES DO SERVIÇO.         "));
    r.Add(m + QStringLiteral("E GARANTIA DE 1 ANO PARA APARELHO NOVO. "));
    r.Add(m + QStringLiteral("APRESENTAR ESTE DOCUMENTO PARA GARANTIA."));
    if (fechar) r.Add(m + separador);
}

void AddAssinatura(print::TReceipt& r, const QString& m, const QString& separador, const QString& usuario,
                   const QString& vendedor)
{
    r.Add(m + separador);
    for (int i = 0; i < 4; ++i) r.Add(m + QLatin1Char(' '));
    r.Add(m + QStringLiteral("ASS: -----------------------"));
    // The label takes 10 columns, so a name cut to 30 fills the 40 exactly. The vendor line below
    // is printed uncut.
    r.Add(m + QStringLiteral("OPERADOR: ") + usuario.left(30));
    r.Add(m);
    r.Add(m + vendedor);
}

// A negative margin counts as 0, so there is at least one blank: -3 gives 1 blank, 2 gives 3.
QString Margin(const TEstacao& e) { return QString(std::max(0, e.MargemEsq) + 1, QLatin1Char(' ')); }

void AddFeed(print::TReceipt& r, const TEstacao& e)
{
    const QString m = Margin(e);
    for (int i = 0; i < e.LinhasSaltar + 1; ++i) r.Add(m + QLatin1Char(' '));
    if (e.LinhasSaltar > 0) r.Add(m + QLatin1Char('.'));
}

// The HOTEL test returns first and so wins over the other two conditions. The origin is compared
// as it comes, while the other two values are trimmed.
bool OffersSettlementReceipt(const QString& reciboVenda, const QString& origem, const QString& ramo)
{
    if (ramo.trimmed() == QLatin1String("HOTEL")) return false;
    return reciboVenda.trimmed() == QLatin1String("S") || origem == QLatin1String("OS");
}

print::TReceipt ConsoleReceipt(const TEmpresa& empresa, const TEstacao& estacao, const TConsole& c)
{
    print::TReceipt r;
    const QString m = Margin(estacao);
    // Pads with zeros to four digits: 37 prints as 0037, while 12345 keeps its five digits.
    const QString numero = QStringLiteral("%1").arg(c.Numero, 4, 10, QLatin1Char('0'));
    r.Add(m + kTracos);
    r.Add(m + print::Centred(empresa.Fantasia, 40));
    r.Add(m + print::Centred(empresa.Telefone, 40));
    r.Add(m + kTracos);
    r.Add(m + (c.Fiscal ? QStringLiteral("       RECIBO FISCAL ") : QStringLiteral("              RECIBO ")) + numero);
    r.Add(m + kTracos);
    r.Add(m + QStringLiteral("DATA: ") + rtl::DateToStr(c.Data) + QLatin1Char(' ') + rtl::TimeToStr(c.Agora));
    r.Add(m + QStringLiteral("PAGO NESTA DATA, REF. COMPRA(S) ABAIXO"));
    r.Add(m + kTracos);

    Currency dinheiro, cartao, cheque, pago, divida, juros, troco;
    for (const TParcela& p : c.Linhas) {
        dinheiro += p.Dinheiro;
        cartao += p.Banco + p.CartaoCredito;
        cheque += p.Cheque;
        // The sum is what was handed over, before change is taken off; the change is gathered
        // apart in troco.
        pago += p.Dinheiro + p.Banco + p.CartaoCredito + p.Cheque;
        divida += p.Divida;
        // Interest that is not charged stays out of the sum, so divida + juros below is right in
        // both cases: debt 100 with interest 5 gives 105 when charged and 100 when not.
        if (c.CobrarJuros) juros += p.Juros;
        troco += p.TrocoDinheiro + p.TrocoCheque + p.TrocoBanco + p.TrocoCredito;
        r.Add(m + QStringLiteral("DATA:    ") + rtl::DateToStr(p.DtVenda) + QStringLiteral(" DOC ") + p.Nf);
        // The label takes 9 columns, which leaves 31 for the name.
        r.Add(m + QStringLiteral("CLIENTE: ") + p.NomeRazao.left(31));
        r.Add(m + QStringLiteral("VALOR:   ") + Valor(p.Divida) +
              (c.CobrarJuros ? QStringLiteral(" JUROS:") + Valor(p.Juros) : QString()) + QStringLiteral(" PARCELA:") +
              QString::number(p.Parcela));
        r.Add(m + kTracos);
    }
    r.Add(m + QStringLiteral("VLR. DÍVIDA       : R$ ") + Valor(divida));
    // The instalment under the cursor picks the layout for the whole receipt, whatever the state
    // of the other rows. An open one without interest charged also takes the else branch.
    if (c.CursorAberta && c.CobrarJuros) {
        r.Add(m + QStringLiteral("VLR. JUROS        : R$ ") + Valor(juros));
        r.Add(m + QStringLiteral("VLR. A PAGAR      : R$ ") + Valor(divida + juros));
    } else {
        r.Add(m + QStringLiteral("VLR. TOTAL        : R$ ") + Valor(divida + juros));
        // What was kept beyond the debt counts as interest: 120 received, 10 given back and a debt
        // of 100 leave 10. A partial payment gives a negative result, and the line is left out.
        const Currency pagoJuros = dinheiro + cartao + cheque - divida - troco;
        if (pagoJuros > Currency()) r.Add(m + QStringLiteral("VLR. PAGO JUROS   : R$ ") + Valor(pagoJuros));
        r.Add(m + QStringLiteral("VLR. PAGO DINHEIRO: R$ ") + Valor(dinheiro));
        r.Add(m + QStringLiteral("VLR. PAGO CARTÃO  : R$ ") + Valor(cartao));
        r.Add(m + QStringLiteral("VLR. PAGO CHEQUE  : R$ ") + Valor(cheque));
        r.Add(m + QStringLiteral("VLR. TOTAL PAGO   : R$ ") + Valor(pago));
        if (troco > Currency()) r.Add(m + QStringLiteral("VLR. TROCO   : R$ ") + Valor(troco));
    }
    AddCelular(r, m, empresa, kTracos, true);
    AddAssinatura(r, m, kTracos, c.Usuario, c.Vendedor);
    // This feed comes before the one of AddFeed, and its dot is printed even when LinhasSaltar is
    // 0.
    for (int i = 0; i < estacao.LinhasSaltar + 1; ++i) r.Add(m + QLatin1Char(' '));
    r.Add(m + QLatin1Char('.'));
    // Must run after the text lines are in, because labels such as DÍVIDA are written with accents
    // above. AddFeed may follow it, since it adds just blanks and a dot.
    r.MapText([](const QString& t) { return FuncoesU::StripAccents(t); });
    AddFeed(r, estacao);
    return r;
}

print::TReceipt OneByOneReceipt(const TEmpresa& empresa, const TEstacao& estacao, const TUmAUm& u)
{
    print::TReceipt r;
    const QString m = Margin(estacao);
    r.Add(m + kTracos);
    r.Add(m + print::Centred(empresa.Fantasia, 40));
    r.Add(m + print::Centred(empresa.Telefone, 40));
    r.Add(m + kTracos);
    r.Add(m + QStringLiteral("                  RECIBO                "));
    r.Add(m + kTracos);
    r.Add(m + QStringLiteral("DATA: ") + rtl::DateToStr(u.Agora) + QLatin1Char(' ') + rtl::TimeToStr(u.Agora));
    // NrOs above 0 selects the service-order wording here and the order's number below; otherwise
    // both speak of the purchase and its NF.
    r.Add(m + (u.NrOs > 0 ? QStringLiteral("PAGO NESTA DATA, REF. A(S) OS ABAIXO")
                          : QStringLiteral("PAGO NESTA DATA, REF. COMPRA(S) ABAIXO")));
    r.Add(m + kTracos);
    r.Add(m + QStringLiteral("DATA:    ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), u.Agora) +
          (u.NrOs > 0 ? QStringLiteral(" OS No ") + QString::number(u.NrOs) : QStringLiteral(" NF No ") + u.Nf));
    r.Add(m + QStringLiteral("CLIENTE: ") + u.NomeRazao.left(31));
    r.Add(m + kTracos);
    r.Add(m + QStringLiteral("VLR. DÍVIDA       : R$ ") + Valor(u.Divida));
    // For an open instalment the full debt stands as the amount paid, and the split by means of
    // payment and the change are left out.
    if (u.Aberta) {
        r.Add(m + QStringLiteral("VLR. PAGO         : R$ ") + Valor(u.Divida));
    } else {
        const Currency cartao = u.Banco + u.CartaoCredito;
        const Currency total = u.Dinheiro + cartao + u.Cheque;
        r.Add(m + QStringLiteral("VLR. PAGO DINHEIRO: R$ ") + Valor(u.Dinheiro));
        r.Add(m + QStringLiteral("VLR. PAGO CARTÃO  : R$ ") + Valor(cartao));
        r.Add(m + QStringLiteral("VLR. PAGO CHEQUE  : R$ ") + Valor(u.Cheque));
        r.Add(m + QStringLiteral("VLR. TOTAL PAGO   : R$ ") + Valor(total));
        // The change is worked out here, not taken from a stored value: 100 received for a debt of
        // 80 prints 20. An equal or smaller payment prints no line.
        if (total > u.Divida) r.Add(m + QStringLiteral("VLR. TROCO        : R$ ") + Valor(total - u.Divida));
    }
    AddCelular(r, m, empresa, kTracos, true);
    r.Add(m + QStringLiteral("USUÁRIO: ") + u.Usuario.left(31));
    r.Add(m);
    r.Add(m + u.Vendedor);
    AddFeed(r, estacao);
    return r;
}

} // namespace Recibo40Rules
