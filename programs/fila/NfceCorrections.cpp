#include "programs/fila/NfceCorrections.h"

#include "core/Funcoes/FuncoesU.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"
#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

namespace fila {

const QString kSimplesSentence =
    QStringLiteral("DOCUMENTO EMITIDO POR EMPRESA OPTANTE PELO SIMPLES NACIONAL E NAO GERA DIREITO A CREDITO "
                   "FISCAL DE ICMS, DE IPI E DE ISS. ");

namespace {

using rtl::Currency;

const Currency kZeroMoney;

Currency Pct(Currency base, Currency rate) { return base * rate / Currency(100); }

} // namespace

// ---- Payments --------------------------------------------------------------------------------

TPayments NfcePayments(const QList<TReceivable>& rows, Currency vNF)
{
    TPayments out;
    Currency s;
    auto add = [&](dfe::TdfeFormaPagamento tPag, Currency amount, const QString& cAut = QString()) {
        TPayment p;
        p.tPag = tPag;
        p.vPag = amount;
        p.Card = !cAut.trimmed().isEmpty();
        p.cAut = p.Card ? cAut.trimmed() : QString();
        out.List << p;
        s += amount;
    };
    // Cheques, cards and store credit: what is left of the total when this one would pass it.
    auto capped = [&](double column) {
        const Currency c(column);
        return c > vNF || s + c > vNF ? vNF - s : c;
    };
    for (const TReceivable& r : rows) {
        if (r.Dinheiro > 0) {
            const Currency cash(r.Dinheiro);
            add(dfe::fpDinheiro, cash > vNF ? vNF - s : cash - Currency(r.Juros) - Currency(r.TrocoDinheiro));
        }
        if (r.Cheque > 0) add(dfe::fpCheque, capped(r.Cheque));
        if (r.Banco > 0) add(dfe::fpCartaoDebito, capped(r.Banco), r.Autorizacao);
        if (r.Credito > 0) add(dfe::fpCartaoCredito, capped(r.Credito), r.Autorizacao);
        if (r.CredCli > 0) add(dfe::fpCreditoLoja, capped(r.CredCli));
        if (r.Deposito > 0 || r.Boleto > 0) {
            const Currency both = Currency(r.Deposito) + Currency(r.Boleto);
            add(dfe::fpOutro, both > vNF || s + Currency(r.Deposito) > vNF ? vNF - s : both);
        }
    }
    if (s > vNF) {
        out.List.clear();
        out.List << TPayment{dfe::fpDinheiro, vNF, false, QString()};
        out.BillingReset = true;
    } else if (s < vNF) {
        out.List << TPayment{dfe::fpOutro, vNF - s, false, QString()};
    }
    if (rows.isEmpty()) out.List = {TPayment{dfe::fpSemPagamento, kZeroMoney, false, QString()}};
    if (!out.List.isEmpty() && out.List.first().tPag == dfe::fpSemPagamento)
        out.List = {TPayment{dfe::fpDinheiro, vNF, false, QString()}};
    return out;
}

void ApplyPayments(nfe::TNFe& m, const TPayments& p, const QString& chave)
{
    m.pag.Clear();
    for (const TPayment& one : p.List) {
        nfe::TpagCollectionItem& item = m.pag.New();
        item.tPag = one.tPag;
        item.vPag = one.vPag;
        if (one.Card) {
            item.CNPJ = QStringLiteral("99999999999999");
            item.tBand = dfe::bcOutros;
            item.cAut = one.cAut;
            item.tpIntegra = dfe::tiPagNaoIntegrado;
        }
    }
    if (p.BillingReset) {
        m.Cobr.Dup.Clear();
        m.Cobr.Fat.nFat = chave.mid(35, 8);
        m.Cobr.Fat.vOrig = m.Total.ICMSTot.vNF;
        m.Cobr.Fat.vDesc = kZeroMoney;
    }
}

// ---- Corrections -----------------------------------------------------------------------------

namespace {

bool SimplesCode(const QString& code)
{
    static const QStringList codes{"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"};
    return codes.contains(code);
}

void Difal(nfe::TICMSUFDest& d, bool interstate, int year)
{
    d = nfe::TICMSUFDest();
    if (interstate) {
        d.pICMSUFDest = Currency(17);
        d.pICMSInter = Currency(12);
        if (year == 2016) d.pICMSInterPart = Currency(40);
        else if (year == 2017) d.pICMSInterPart = Currency(60);
        else if (year == 2018) d.pICMSInterPart = Currency(80);
        else if (year >= 2019) d.pICMSInterPart = Currency(100);
    } else {
        d.pICMSUFDest = Currency(2);
    }
}

// PIS or COFINS of an item: the value to the cent; base, rate and value only when it is above 0,
// the value then added to the document's total.
template <class Group> void Contribution(Group& g, Currency Group::*ratePart, Currency Group::*valuePart, Currency base,
                                         Currency rate, Currency& total)
{
    const Currency value = rtl::RoundCents(Pct(base, rate));
    if (value <= kZeroMoney) return;
    g.vBC = base;
    g.*ratePart = rate;
    g.*valuePart = value;
    g.qBCProd = base;
    g.vAliqProd = value;
    total += value;
}

void PisCofins(nfe::TImposto& t, const TItemRow& row, const QString& crtEsp, Currency& vPIS, Currency& vCOFINS)
{
    if (t.ICMS.CST == dfe::cst60 && crtEsp.trimmed().startsWith(QLatin1Char('8'))) {
        t.PIS = nfe::TPIS();
        t.PIS.CST = dfe::pis04;
        t.COFINS = nfe::TCOFINS();
        t.COFINS.CST = dfe::cof04;
        return;
    }
    bool ok = false;
    const Currency base(row.VlVendido);
    auto pis = [&](Currency rate, dfe::TdfeCstPis cst) {
        t.PIS.CST = cst;
        Contribution(t.PIS, &nfe::TPIS::pPIS, &nfe::TPIS::vPIS, base, rate, vPIS);
    };
    auto cofins = [&](Currency rate, dfe::TdfeCstCofins cst) {
        t.COFINS.CST = cst;
        Contribution(t.COFINS, &nfe::TCOFINS::pCOFINS, &nfe::TCOFINS::vCOFINS, base, rate, vCOFINS);
    };
    if (row.CadPisCofins.Found) {
        const TCadPisCofins& c = row.CadPisCofins;
        pis(Currency(c.AliqPis), dfe::CodeToPisCst(ok, rtl::FormatFloat(QStringLiteral("00"), c.CstPis)));
        cofins(Currency(c.AliqCofins), dfe::CodeToCofinsCst(ok, rtl::FormatFloat(QStringLiteral("00"), c.CstCofins)));
        return;
    }
    bool pisDone = false, cofinsDone = false;
    for (int i = row.PisCofins.size() - 1; i >= 0; --i) {
        const TPisCofinsRow& r = row.PisCofins[i];
        if (r.Ended || r.EntradaSaida.trimmed() != QStringLiteral("SAÍDA")) continue;
        const QString imposto = r.Imposto.trimmed().toUpper();
        if (imposto == QStringLiteral("COFINS") && !cofinsDone) {
            cofins(Currency(r.Incidencia), dfe::CodeToCofinsCst(ok, r.Cst.trimmed().left(2)));
            cofinsDone = true;
        } else if (imposto == QStringLiteral("PIS") && !pisDone) {
            pis(Currency(r.Incidencia), dfe::CodeToPisCst(ok, r.Cst.trimmed().left(2)));
            pisDone = true;
        }
    }
}

} // namespace

void CorrectModel(nfe::TNFe& m, const TCorrectionInput& in)
{
    nfe::TICMSTot& tot = m.Total.ICMSTot;
    // Totals the text cannot carry.
    tot.vFrete = Currency(in.Frete);
    tot.vSeg = Currency(in.Seguro);
    tot.vOutro = Currency(in.Outras);
    tot.vIPI = Currency(in.Ipi);
    const QString firstCsosn = in.FirstCsosn.trimmed().left(3);
    if ((firstCsosn == QStringLiteral("202") || firstCsosn == QStringLiteral("102")) && in.CliSubstituto) {
        tot.vBCST = tot.vProd;
        tot.vST = tot.vProd * Currency(0.1015);
    }

    // Each item from its own row.
    const bool simples = in.Crt.trimmed().startsWith(QLatin1Char('1'));
    const QString firstCfop = m.Det.Count() > 0 ? m.Det.Items(0).Prod.CFOP.trimmed() : QString();
    const bool interstate = firstCfop.startsWith(QLatin1Char('6')) || firstCfop.startsWith(QLatin1Char('2'));
    const QString destDigits = FuncoesU::OnlyDigits(m.Dest.CNPJCPF);
    Currency vPIS, vCOFINS;
    for (int i = 0; i < m.Det.Count() && i < in.Rows.size(); ++i) {
        const TItemRow& row = in.Rows[i];
        const QString kind = row.ProdTipoItem.trimmed();
        if (kind == QStringLiteral("APARTAMENTO") || kind == QStringLiteral("KIT") ||
            kind == QStringLiteral("SERVIÇO") || row.CodProduto.trimmed().isEmpty())
            continue;
        nfe::TDetCollectionItem& item = m.Det.Items(i);
        nfe::TImposto& t = item.Imposto;
        Difal(t.ICMSUFDest, interstate, in.Year);

        bool ok = false;
        const QString code = row.Cst.trimmed().left(3);
        if (SimplesCode(code)) t.ICMS.CSOSN = dfe::CodeToCsosn(ok, code);
        else if (simples)
            t.ICMS.CSOSN = (destDigits.size() == 11 && !in.ProdutorSN) || m.Dest.IE.trimmed().isEmpty() ? dfe::csosn500
                                                                                                        : dfe::csosn900;
        else t.ICMS.CSOSN = dfe::CodeToCsosn(ok, code);
        t.ICMS.CST = dfe::CodeToIcmsCst(ok, row.Cst.trimmed().mid(1, 2));
        t.ICMS.orig = dfe::oeNacional;
        t.ICMS.modBC = dfe::dbiValorOperacao;

        if (row.BcIcmsSt > 0) t.ICMS.vBCST = Currency(row.BcIcmsSt);
        t.ICMS.modBCST = dfe::dbisMargemValorAgregado;
        t.ICMS.pMVAST = t.ICMS.pRedBCST = t.ICMS.pICMSST = kZeroMoney;
        if (in.BcSubst > 0)
            t.ICMS.pICMSST = Currency(rtl::RoundDecimals(in.VlSubst * 100 / in.BcSubst, 0, rtl::Half::ToEven));
        if (t.ICMS.vICMSST == kZeroMoney) t.ICMS.vICMSST = Currency(row.VlIcmsSubst);
        if (t.ICMS.vICMSST == kZeroMoney && (in.BcSubst > 0 || tot.vBCST > kZeroMoney)) {
            if (t.ICMS.vBCST == kZeroMoney) t.ICMS.vBCST = item.Prod.vProd;
            t.ICMS.vICMSST = t.ICMS.vBCST * Currency(0.1015);
            t.ICMS.pICMSST = Currency(10.15);
        }

        if (row.PcIpi > 0 || row.VlIpi > 0) {
            t.IPI.pIPI = Currency(row.PcIpi);
            t.IPI.vIPI = Currency(row.VlIpi);
            t.IPI.vBC = Currency(row.VlVendido);
        }
        PisCofins(t, row, in.CrtEsp, vPIS, vCOFINS);
    }

    // The document's ICMS is what its items' groups carry, so that the authority finds the same
    // sums: an item of CSOSN 102 or CST 40 keeps a base of the text that its group does not show.
    Currency vBC, vICMS;
    const bool simplesEmit = m.Emit.CRT == dfe::crtSimplesNacional;
    for (int i = 0; i < m.Det.Count(); ++i) {
        const nfe::TICMS& icms = m.Det.Items(i).Imposto.ICMS;
        if (!nfe::GrupoComBaseICMS(icms, simplesEmit)) continue;
        vBC += icms.vBC;
        vICMS += icms.vICMS;
    }
    tot.vBC = vBC;
    tot.vICMS = vICMS;
    // The PIS and COFINS totals.
    tot.vPIS = vPIS;
    tot.vCOFINS = vCOFINS;
}

// ---- Completion and outcome ------------------------------------------------------------------

QString IdCscToSend(const QString& id)
{
    const QString digits = FuncoesU::StripLeadingZeros(id.trimmed()).trimmed();
    return digits.isEmpty() ? QStringLiteral("000001") : id.trimmed();
}

QString PendingName(int number, rtl::TDateTime now)
{
    return QStringLiteral("NFCE-") + QString::number(number) + QLatin1Char('_') +
           rtl::FormatDateTime(QStringLiteral("hh-nn-ss"), now) + QStringLiteral(".XML");
}

QString InfCpl(const QString& crt, bool notaObsNfe, const QString& observacao, const QString& nf,
               const QString& obsProcon)
{
    auto clean = [](const QString& text) {
        return FuncoesU::StripAccents(FuncoesU::ReplaceFirst(text, QStringLiteral("#13"), QStringLiteral(" ")))
            .trimmed();
    };
    const QString s = crt.trimmed().startsWith(QLatin1Char('1')) ? kSimplesSentence : QString();
    if (notaObsNfe)
        return clean(observacao) + QStringLiteral(". (PEDIDO:") + nf + QLatin1Char(')') + s + QStringLiteral(". ") +
               clean(obsProcon);
    return s + QStringLiteral("(PEDIDO:") + nf + QStringLiteral(") ") + clean(obsProcon);
}

TOutcome OutcomeOf(const QString& nProt, const QString& failure)
{
    if (!failure.trimmed().isEmpty()) {
        const QString up = failure.toUpper();
        if (up.contains(QStringLiteral("UPLICIDADE")) || up.contains(QStringLiteral("INUTILIZADA NA BASE")))
            return TOutcome::Retry;
        return TOutcome::Refused;
    }
    return nProt.trimmed().isEmpty() ? TOutcome::NoProtocol : TOutcome::Authorised;
}

QString ReciboText(rtl::TDateTime dhRecbto)
{
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dhRecbto);
}

QString ValidationErrorFileName(rtl::TDateTime now)
{
    return QStringLiteral("c:\\rivurudi\\erros\\FILA ") + rtl::FormatDateTime(QStringLiteral("ddmmyyyy"), now) +
           QLatin1Char('-') + rtl::FormatDateTime(QStringLiteral("hhnnss"), now) + QStringLiteral(".txt");
}

QString OneLineReason(const QString& failure)
{
    QStringList parts;
    for (const QString& line : failure.split(QRegularExpression(QStringLiteral("[\\r\\n]+"))))
        if (!line.trimmed().isEmpty()) parts << line.trimmed();
    return parts.join(QStringLiteral(" - "));
}

QString ValidationErrorLine(const QString& message) { return QStringLiteral("FILA - FALHA AO VALIDAR: ") + message; }

} // namespace fila
