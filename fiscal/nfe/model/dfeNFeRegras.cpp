#include "fiscal/nfe/model/dfeNFeRegras.h"

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rvd/RvdUtil.h"

#include <cmath>
#include <functional>

namespace nfe {

using rtl::Currency;

bool GrupoComBaseICMS(const TICMS& c, bool simples)
{
    if (simples) return c.CSOSN == csosn900;
    switch (c.CST) {
    case cst00:
    case cst10:
    case cst20:
    case cst51:
    case cst70:
    case cst90:
    case cstPart10:
    case cstPart90: return true;
    default: return false;
    }
}

namespace {

bool GrupoComST(const TICMS& c, bool simples)
{
    if (simples) return c.CSOSN == csosn201 || c.CSOSN == csosn202 || c.CSOSN == csosn203 || c.CSOSN == csosn900;
    switch (c.CST) {
    case cst10:
    case cst30:
    case cst70:
    case cst90:
    case cstPart10:
    case cstPart90: return true;
    default: return false;
    }
}


struct Soma {
    int cStat;
    const char* motivo;
    Currency TICMSTot::*total;
    std::function<Currency(const TDetCollectionItem&)> item;
};

// The ICMSTot groups that sum an item value, with the rejection of a total that differs.
std::vector<Soma> Somas(bool simples)
{
    return {
        {564, "Rejeição: Total do Produto / Serviço difere do somatório dos itens", &TICMSTot::vProd,
         [](const TDetCollectionItem& d) { return d.Prod.IndTot == itSomaTotalNFe ? d.Prod.vProd : Currency(); }},
        {531, "Rejeição: Total da BC ICMS difere do somatório dos itens", &TICMSTot::vBC,
         [simples](const TDetCollectionItem& d) {
             return GrupoComBaseICMS(d.Imposto.ICMS, simples) ? d.Imposto.ICMS.vBC : Currency();
         }},
        {532, "Rejeição: Total do ICMS difere do somatório dos itens", &TICMSTot::vICMS,
         [simples](const TDetCollectionItem& d) {
             return GrupoComBaseICMS(d.Imposto.ICMS, simples) ? d.Imposto.ICMS.vICMS : Currency();
         }},
        {533, "Rejeição: Total da BC ICMS-ST difere do somatório dos itens", &TICMSTot::vBCST,
         [simples](const TDetCollectionItem& d) {
             return GrupoComST(d.Imposto.ICMS, simples) ? d.Imposto.ICMS.vBCST : Currency();
         }},
        {534, "Rejeição: Total do ICMS-ST difere do somatório dos itens", &TICMSTot::vST,
         [simples](const TDetCollectionItem& d) {
             return GrupoComST(d.Imposto.ICMS, simples) ? d.Imposto.ICMS.vICMSST : Currency();
         }},
        {535, "Rejeição: Total do Frete difere do somatório dos itens", &TICMSTot::vFrete,
         [](const TDetCollectionItem& d) { return d.Prod.vFrete; }},
        {536, "Rejeição: Total do Seguro difere do somatório dos itens", &TICMSTot::vSeg,
         [](const TDetCollectionItem& d) { return d.Prod.vSeg; }},
        {537, "Rejeição: Total do Desconto difere do somatório dos itens", &TICMSTot::vDesc,
         [](const TDetCollectionItem& d) { return d.Prod.vDesc; }},
        {538, "Rejeição: Total do IPI difere do somatório dos itens", &TICMSTot::vIPI,
         [](const TDetCollectionItem& d) { return d.Imposto.IPI.vIPI; }},
        {601, "Rejeição: Total do II difere do somatório dos itens", &TICMSTot::vII,
         [](const TDetCollectionItem& d) { return d.Imposto.II.vII; }},
        {602, "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS", &TICMSTot::vPIS,
         [](const TDetCollectionItem& d) {
             return d.Imposto.ISSQN.vISSQN == Currency() ? d.Imposto.PIS.vPIS : Currency();
         }},
        {603, "Rejeição: Total do COFINS difere do somatório dos itens sujeitos ao ICMS", &TICMSTot::vCOFINS,
         [](const TDetCollectionItem& d) {
             return d.Imposto.ISSQN.vISSQN == Currency() ? d.Imposto.COFINS.vCOFINS : Currency();
         }},
        {604, "Rejeição: Total do vOutro difere do somatório dos itens", &TICMSTot::vOutro,
         [](const TDetCollectionItem& d) { return d.Prod.vOutro; }},
    };
}

} // namespace

QList<TRegraViolada> ValidarRegrasNFe(const TNFe& n)
{
    QList<TRegraViolada> r;
    auto recusar = [&](int cStat, const char* motivo) { r.append({cStat, QString::fromUtf8(motivo)}); };
    const bool v310 = n.infNFe.Versao() >= 3.10 - 1e-9;
    const bool v400 = n.infNFe.Versao() >= 4.00 - 1e-9;
    const bool simples = n.Emit.CRT == crtSimplesNacional;

    // Access key: its check digit, then each part against the header it repeats.
    const QString chave = rvd::OnlyNumber(n.infNFe.ID);
    int dv = -1;
    if (chave.size() != 44 || !dfe::AccessKeyCheckDigitCalc(chave.left(43), dv) || dv != chave.right(1).toInt())
        recusar(253, "Rejeição: Digito Verificador da chave de acesso composta inválida");
    else {
        const QString esperada = QStringLiteral("%1").arg(n.Ide.cUF, 2, 10, QLatin1Char('0')) +
                                 rtl::FormatDateTime(QStringLiteral("yymm"), n.Ide.dEmi) +
                                 rvd::OnlyNumber(n.Emit.CNPJCPF).rightJustified(14, QLatin1Char('0')) +
                                 QStringLiteral("%1").arg(n.Ide.modelo, 2, 10, QLatin1Char('0')) +
                                 QStringLiteral("%1").arg(n.Ide.serie, 3, 10, QLatin1Char('0')) +
                                 QStringLiteral("%1").arg(n.Ide.nNF, 9, 10, QLatin1Char('0')) +
                                 dfe::EmissionTypeToCode(n.Ide.tpEmis);
        if (chave.left(35) != esperada)
            recusar(502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos "
                         "campos correspondentes");
    }

    // Each item's value against quantity times unit value, one cent of tolerance.
    for (int i = 0; i < n.Det.Count(); ++i) {
        const TProd& p = n.Det.Items(i).Prod;
        const double calculado = std::round(p.qCom.ToDouble() * p.vUnCom * 100.0);
        if (std::fabs(double(rtl::CentsOf(p.vProd)) - calculado) > 1.0) {
            recusar(629, "Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e "
                         "Quantidade Comercial");
            break;
        }
    }

    // ICMSTot against the sums of the items' rounded values.
    const std::vector<Soma> somas = Somas(simples);
    const TICMSTot& t = n.Total.ICMSTot;
    auto conferir = [&](int cStat, const char* motivo, Currency total,
                        const std::function<Currency(const TDetCollectionItem&)>& item) {
        qint64 soma = 0;
        for (int i = 0; i < n.Det.Count(); ++i) soma += rtl::CentsOf(item(n.Det.Items(i)));
        if (soma != rtl::CentsOf(total)) recusar(cStat, motivo);
    };
    for (const Soma& s : somas) conferir(s.cStat, s.motivo, t.*(s.total), s.item);
    if (v400) {
        conferir(861, "Rejeição: Total do FCP difere do somatório dos itens", t.vFCP,
                 [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCP; });
        conferir(862, "Rejeição: Total do FCP ST difere do somatório dos itens", t.vFCPST,
                 [](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCPST; });
    }

    // vNF from its parts.
    const qint64 vNF = rtl::CentsOf(t.vProd) - rtl::CentsOf(t.vDesc) - rtl::CentsOf(t.vICMSDeson) +
                       rtl::CentsOf(t.vST) + (v400 ? rtl::CentsOf(t.vFCPST) : 0) + rtl::CentsOf(t.vFrete) +
                       rtl::CentsOf(t.vSeg) + rtl::CentsOf(t.vOutro) + rtl::CentsOf(t.vII) + rtl::CentsOf(t.vIPI) +
                       (v400 ? rtl::CentsOf(t.vIPIDevol) : 0) + rtl::CentsOf(n.Total.ISSQNtot.vServ);
    if (vNF != rtl::CentsOf(t.vNF))
        recusar(610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");

    // Payments against vNF and the change; a document "sem pagamento" (tPag 90) carries none.
    if (v400 && n.pag.Count() > 0) {
        qint64 pago = 0;
        bool semPagamento = false;
        for (int i = 0; i < n.pag.Count(); ++i) {
            pago += rtl::CentsOf(n.pag.Items(i).vPag);
            semPagamento = semPagamento || n.pag.Items(i).tPag == fpSemPagamento;
        }
        const qint64 troco = rtl::CentsOf(n.pag.vTroco);
        if (!semPagamento) {
            if (pago < rtl::CentsOf(t.vNF)) recusar(865, "Rejeição: Total dos pagamentos menor que o total da nota");
            else if (pago > rtl::CentsOf(t.vNF) && troco == 0)
                recusar(866, "Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o "
                             "total da nota");
            else if (pago - troco != rtl::CentsOf(t.vNF)) recusar(869, "Rejeição: Valor do troco incorreto");
        }
    }

    // The CFOP's first digit says where the operation goes; idDest must say the same.
    if (v310) {
        for (int i = 0; i < n.Det.Count(); ++i) {
            const QString cfop = n.Det.Items(i).Prod.CFOP.trimmed();
            const QChar d = cfop.isEmpty() ? QChar() : cfop.at(0);
            if ((d == QLatin1Char('1') || d == QLatin1Char('5')) && n.Ide.idDest != doInterna) {
                recusar(733, "Rejeição: CFOP de operação interna e idDest diferente de 1");
                break;
            }
            if ((d == QLatin1Char('2') || d == QLatin1Char('6')) && n.Ide.idDest != doInterestadual) {
                recusar(732, "Rejeição: CFOP de operação interestadual e idDest diferente de 2");
                break;
            }
            if ((d == QLatin1Char('3') || d == QLatin1Char('7')) && n.Ide.idDest != doExterior) {
                recusar(731, "Rejeição: CFOP de operação com Exterior e idDest diferente de 3");
                break;
            }
        }
    }

    // Recipient indicator: every NFC-e recipient and a consumer known by CPF alone is 9.
    const bool temDest = !n.Dest.CNPJCPF.trimmed().isEmpty() || !n.Dest.idEstrangeiro.trimmed().isEmpty();
    if (v310 && temDest) {
        if (n.Ide.modelo == 65 && n.Dest.indIEDest != inNaoContribuinte)
            recusar(789, "Rejeição: NFC-e para destinatário contribuinte de ICMS");
        else if (n.Dest.indIEDest == inContribuinte && rvd::OnlyNumber(n.Dest.IE).isEmpty() &&
                 n.Dest.IE.trimmed().compare(QStringLiteral("ISENTO"), Qt::CaseInsensitive) != 0)
            recusar(229, "Rejeição: IE do destinatário não informada");
    }

    // Sales away from the shop say whether an intermediary took them.
    if (v400 && n.Ide.indIntermed == iiNaoInformado &&
        (n.Ide.indPres == pcInternet || n.Ide.indPres == pcTeleatendimento || n.Ide.indPres == pcEntregaDomicilio ||
         n.Ide.indPres == pcOutros))
        recusar(435, "Rejeição: Não informado o Indicador de intermediador/marketplace (indIntermed) para operação "
                     "não presencial");
    return r;
}

void SomarTotaisNFe(TNFe& n)
{
    const bool simples = n.Emit.CRT == crtSimplesNacional;
    TICMSTot& t = n.Total.ICMSTot;
    auto somar = [&](const std::function<Currency(const TDetCollectionItem&)>& item) {
        Currency soma;
        for (int i = 0; i < n.Det.Count(); ++i) soma += rtl::RoundCents(item(n.Det.Items(i)));
        return soma;
    };
    for (const Soma& s : Somas(simples)) t.*(s.total) = somar(s.item);
    t.vFCP = somar([](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCP; });
    t.vFCPST = somar([](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCPST; });
    t.vFCPSTRet = somar([](const TDetCollectionItem& d) { return d.Imposto.ICMS.vFCPSTRet; });
    t.vICMSDeson = somar([](const TDetCollectionItem& d) { return d.Imposto.ICMS.vICMSDeson; });
    t.vIPIDevol = somar([](const TDetCollectionItem& d) { return d.vIPIDevol; });
    t.vTotTrib = somar([](const TDetCollectionItem& d) { return d.Imposto.vTotTrib; });
    const bool v400 = n.infNFe.Versao() >= 4.00 - 1e-9;
    t.vNF = t.vProd - t.vDesc - t.vICMSDeson + t.vST + (v400 ? t.vFCPST : Currency()) + t.vFrete + t.vSeg + t.vOutro +
            t.vII + t.vIPI + (v400 ? t.vIPIDevol : Currency()) + rtl::RoundCents(n.Total.ISSQNtot.vServ);
}

} // namespace nfe
