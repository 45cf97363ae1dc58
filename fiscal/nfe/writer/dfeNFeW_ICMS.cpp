// The ICMS element of one item: the CST family for normal-regime issuers, the CSOSN family for
// Simples Nacional ones.

#include "fiscal/nfe/codes/dfeGruposTXT.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"

#include <deque>
#include <map>

namespace nfe {

namespace {

// Selects the writer that campo calls: wMoney, wRate or wRate2. No dictionary entry uses kRate2.
// It comes in only as an override, for pRedBC in the partilha group and pMVAST under CST 90.
enum TKind { kMoney, kRate, kRate2 };

// The pointer to member lets one lambda read any Currency of TICMS by tag. id and desc point at
// string literals, so nothing here owns memory.
struct TCampoICMS {
    Currency TICMS::*membro;
    const char* id;
    TKind kind;
    const char* desc;
};

// The amounts and rates of the ICMS groups: member, id, kind and alert description per tag.
const std::map<QString, TCampoICMS>& Dicionario()
{
    // Built on the first call and constant afterwards, so pointers to its entries stay valid and
    // can be kept by TCampoPronto. The tag is the key, not the id: vICMSDeson and vBCFCPSTRet both
    // carry N27a.
    static const std::map<QString, TCampoICMS> d = {
        {"pRedBC", {&TICMS::pRedBC, "N14", kRate, "Percentual da Redução de BC"}},
        {"vBC", {&TICMS::vBC, "N15", kMoney, "Valor da BC do ICMS"}},
        {"pICMS", {&TICMS::pICMS, "N16", kRate, "Alíquota do imposto"}},
        {"vICMSOp", {&TICMS::vICMSOp, "N16a", kMoney, "Valor do ICMS"}},
        {"pDif", {&TICMS::pDif, "N16b", kRate, "Alíquota do imposto"}},
        {"vICMSDif", {&TICMS::vICMSDif, "N16c", kMoney, "Valor do ICMS"}},
        {"vICMS", {&TICMS::vICMS, "N17", kMoney, "Valor do ICMS"}},
        {"vBCFCP", {&TICMS::vBCFCP, "N17a", kMoney, "Valor da Base de Cálculo do FCP"}},
        {"pFCP", {&TICMS::pFCP, "N17b", kRate, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"}},
        {"vFCP", {&TICMS::vFCP, "N17c", kMoney, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"}},
        {"pMVAST", {&TICMS::pMVAST, "N19", kRate, "Percentual da margem de valor Adicionado do ICMS ST"}},
        {"pRedBCST", {&TICMS::pRedBCST, "N20", kRate, "Percentual da Redução de BC do ICMS ST"}},
        {"vBCST", {&TICMS::vBCST, "N21", kMoney, "Valor da BC do ICMS ST"}},
        {"pICMSST", {&TICMS::pICMSST, "N22", kRate, "Alíquota do imposto do ICMS ST"}},
        {"vICMSST", {&TICMS::vICMSST, "N23", kMoney, "Valor do ICMS Substituição Tributaria"}},
        {"vBCFCPST", {&TICMS::vBCFCPST, "N23a", kMoney, "Valor da Base de Cálculo do FCP por Substituição Tributária"}},
        {"pFCPST", {&TICMS::pFCPST, "N23b", kRate, "Percentual do FCP retido por Substituição Tributária"}},
        {"vFCPST", {&TICMS::vFCPST, "N23d", kMoney, "Valor do FCP retido por Substituição Tributária"}},
        {"pBCOp", {&TICMS::pBCOp, "N25", kRate, "Percentual da BC operação própria"}},
        {"vBCSTRet", {&TICMS::vBCSTRet, "N26", kMoney, "Valor da BC do ICMS ST Retido"}},
        {"pST", {&TICMS::pST, "N26a", kRate, "Alíquota suportada pelo Consumidor Final"}},
        {"vICMSSubstituto", {&TICMS::vICMSSubstituto, "N26b", kMoney, "Valor do ICMS Substituto"}},
        {"vICMSSTRet", {&TICMS::vICMSSTRet, "N27", kMoney, "Valor do ICMS Substituição Tributaria Retido"}},
        {"vICMSDeson", {&TICMS::vICMSDeson, "N27a", kMoney, "Valor do ICMS Desoneração"}},
        {"vBCFCPSTRet",
         {&TICMS::vBCFCPSTRet, "N27a", kMoney, "Valor da Base de Cálculo do FCP por Substituição Tributária"}},
        {"pFCPSTRet",
         {&TICMS::pFCPSTRet, "N27b", kRate, "Percentual do FCP retido anteriormente por Substituição Tributária"}},
        {"vFCPSTRet", {&TICMS::vFCPSTRet, "N27d", kMoney, "Valor do FCP retido por Substituição Tributária"}},
        {"pCredSN", {&TICMS::pCredSN, "N29", kRate, "Alíquota aplicável de cálculo do crédito (Simples Nacional)."}},
        {"vCredICMSSN",
         {&TICMS::vCredICMSSN, "N30", kMoney,
          "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)"}},
        {"vBCSTDest", {&TICMS::vBCSTDest, "N31", kMoney, "BC do ICMS ST da UF de destino"}},
        {"vICMSSTDest", {&TICMS::vICMSSTDest, "N32", kMoney, "Valor do ICMS ST da UF de destino"}},
        {"pRedBCEfet", {&TICMS::pRedBCEfet, "N34", kRate, "Percentual de redução da base de cálculo efetiva"}},
        {"vBCEfet", {&TICMS::vBCEfet, "N35", kMoney, "Valor da base de cálculo efetiva"}},
        {"pICMSEfet", {&TICMS::pICMSEfet, "N36", kRate, "Alíquota do ICMS efetiva"}},
        {"vICMSEfet", {&TICMS::vICMSEfet, "N37", kMoney, "Valor do ICMS efetivo"}},
    };
    return d;
}

// Gives the suffix of the group element, which is not always the CST itself. CST 40, 41 and 50
// share ICMS40, and the CST field written inside the group tells them apart.
QString GrupoCST(TdfeCSTIcms cst, bool v400)
{
    switch (cst) {
    case cst00: return QStringLiteral("00");
    case cst10: return QStringLiteral("10");
    case cst20: return QStringLiteral("20");
    case cst30: return QStringLiteral("30");
    case cst40:
    case cst41:
    case cst50: return QStringLiteral("40");
    case cst51: return QStringLiteral("51");
    case cst60: return QStringLiteral("60");
    case cst70: return QStringLiteral("70");
    case cst80: return QStringLiteral("80");
    case cst81: return QStringLiteral("81");
    case cst90: return QStringLiteral("90");
    case cstPart10:
    case cstPart90: return QStringLiteral("Part");
    case cstRep41: return QStringLiteral("ST");
    case cstRep60: return v400 ? QStringLiteral("ST") : QStringLiteral("60");
    default: return QString();
    }
}

// A dictionary field with its texts made: the same few are written for every item. Found by the
// addresses of the literals that name it (a copy of a literal elsewhere only makes one more entry).
struct TCampoPronto {
    // The cache key, compared by address and not by text. The addresses are kept for the life of
    // the thread, so callers must pass literals, never a temporary buffer. A null chaveId or
    // chaveDesc is a valid key and means the dictionary's own text was used.
    const char *chaveTag, *chaveId, *chaveDesc;
    const TCampoICMS* d;
    QString tag, id, desc;
};

// Returns the ready texts for one combination of tag, id and description, making them on first
// use. The same tag may have several entries: vBCFCPSTRet is held once with a null id and once
// with "N23a".
const TCampoPronto& Pronto(const char* tag, const char* id, const char* desc)
{
    // One list per thread, so no lock is needed. It is a deque because callers hold references to
    // its elements, and push_back on a deque leaves those valid where a vector could move them.
    thread_local std::deque<TCampoPronto> feitos;
    for (const TCampoPronto& p : feitos)
        if (p.chaveTag == tag && p.chaveId == id && p.chaveDesc == desc) return p;
    // A tag missing from the dictionary makes at() throw std::out_of_range before anything is
    // stored, so each tag passed to campo or semLugar needs an entry there.
    const TCampoICMS& d = Dicionario().at(QLatin1String(tag));
    // The key keeps id and desc as they were passed, null included, so the next identical call
    // matches. Only the QString texts take the dictionary's values in place of null.
    feitos.push_back({tag, id, desc, &d, QLatin1String(tag), QLatin1String(id ? id : d.id), S(desc ? desc : d.desc)});
    return feitos.back();
}

} // namespace

// Writes the ICMS element of item i. The lambdas come first, each covering a run of fields shared
// by several groups; then one switch per family calls them in sequence. The schema fixes the order
// of the elements inside a group, so calls must not be rearranged, even where two groups hold the
// same fields in a different order.
void TNFeW::GerarICMS(int i)
{
    const TICMS& c = FNFe.Det.Items(i).Imposto.ICMS;
    dfe::TGerador& g = FGerador;
    const bool v300 = VersaoMinima(3.00);
    const bool v310 = VersaoMinima(3.10);
    const bool v400 = VersaoMinima(4.00);
    // Occurrence count for vICMSSubstituto wherever it is written, and for pST in the ICMSST
    // group. blocoRetido writes pST with a fixed 1 instead.
    const int forcado = OcorrenciaForcada();

    // One amount or rate from the dictionary; id, kind and description may be overridden.
    auto campo = [&](const char* tag, int ocorrencias = 1, const char* id = nullptr, int kind = -1,
                     const char* desc = nullptr) {
        const TCampoPronto& p = Pronto(tag, id, desc);
        const Currency v = c.*(p.d->membro);
        // kind is an int so that -1 can mean "take the dictionary's kind"; zero would not do,
        // since it is kMoney. With kRate2 passed, pRedBC goes to wRate2 although its entry says
        // kRate.
        switch (kind >= 0 ? TKind(kind) : p.d->kind) {
        case kMoney: wMoney(p.id, p.tag, ocorrencias, v, p.desc); break;
        case kRate: wRate(p.id, p.tag, ocorrencias, v, p.desc); break;
        case kRate2: wRate2(p.id, p.tag, ocorrencias, v, p.desc); break;
        }
    };
    auto modBC = [&]() {
        g.wCampo(dfe::tcStr, QStringLiteral("N13"), QStringLiteral("modBC"), 1, 1, 1, dfe::IcmsBaseModeToCode(c.modBC),
                 QStringLiteral("Modalidade de determinação da BC do ICMS"));
    };
    // mx is the maximum length of the reason code: 2 beside vICMSDeson, 1 in the layout before
    // 3.10, where the reason accompanies vICMS.
    auto motDesICMS = [&](const char* id, int mx, int ocorrencias) {
        g.wCampo(dfe::tcStr, QLatin1String(id), QStringLiteral("motDesICMS"), 1, mx, ocorrencias,
                 dfe::IcmsReliefReasonToCode(c.motDesICMS), QStringLiteral("Motivo da desoneração do ICMS"));
    };

    // All three FCP fields go out or none does, and one positive value is enough. With pFCP = 2
    // and the others zero, vBCFCP and vFCP are still passed to the writer as zero. Below 4.00
    // nothing is written. The id parameters exist for CST 70, whose fields have other ids.
    auto blocoFCP = [&](int ocorrencias, const char* idBC = nullptr, const char* idP = nullptr,
                        const char* idV = nullptr) {
        if (!(v400 && (c.vBCFCP > 0 || c.pFCP > 0 || c.vFCP > 0))) return;
        campo("vBCFCP", ocorrencias, idBC);
        campo("pFCP", ocorrencias, idP);
        campo("vFCP", ocorrencias, idV);
    };
    // kindMVA changes the writer of pMVAST alone; pRedBCST and pICMSST keep the dictionary's kind.
    // The block has no condition of its own, so a caller for which ST is optional must test before
    // calling it.
    auto blocoST = [&](int kindMVA = -1) {
        g.wCampo(dfe::tcStr, QStringLiteral("N18"), QStringLiteral("modBCST"), 1, 1, 1,
                 dfe::IcmsStBaseModeToCode(c.modBCST), QStringLiteral("Modalidade de determinação da BC do ICMS ST"));
        campo("pMVAST", 0, nullptr, kindMVA);
        campo("pRedBCST", 0);
        campo("vBCST");
        campo("pICMSST");
        campo("vICMSST");
    };
    // Same all-or-none rule as blocoFCP, for the ST side. temFCPST repeats this condition.
    auto blocoFCPST = [&](int ocorrencias) {
        if (!(v400 && (c.vBCFCPST > 0 || c.pFCPST > 0 || c.vFCPST > 0))) return;
        campo("vBCFCPST", ocorrencias);
        campo("pFCPST", ocorrencias);
        campo("vFCPST", ocorrencias);
    };
    // Has no version test: CST 60 and CSOSN 500 call it only from 4.00 on. idBC replaces the id of
    // the base alone, N23a for CST 60, while CSOSN 500 keeps N27a.
    auto blocoFCPSTRet = [&](const char* idBC = nullptr) {
        if (!(c.vBCFCPSTRet > 0 || c.pFCPSTRet > 0 || c.vFCPSTRet > 0)) return;
        campo("vBCFCPSTRet", 1, idBC);
        campo("pFCPSTRet");
        campo("vFCPSTRet");
    };
    // One positive value writes all four fields, the others as they stand, zero included.
    auto blocoEfetivo = [&]() {
        if (!(c.pRedBCEfet > 0 || c.vBCEfet > 0 || c.pICMSEfet > 0 || c.vICMSEfet > 0)) return;
        campo("pRedBCEfet");
        campo("vBCEfet");
        campo("pICMSEfet");
        campo("vICMSEfet");
    };
    // The caller passes the version condition because it differs: CST 70 has the relief fields
    // from 3.00, CST 20, 30 and 90 from 3.10. The reason is never written without a positive
    // vICMSDeson.
    auto blocoDesoneracao = [&](bool versao) {
        if (!(versao && c.vICMSDeson > 0)) return;
        campo("vICMSDeson");
        motDesICMS("N28", 2, 1);
    };
    // pBCOp and UFST exist only in ICMSPart: a CST 10 or 90 that carries them is a partilha and
    // is written in that group (its CST code is the same).
    const bool partilha = c.CST == cstPart10 || c.CST == cstPart90 ||
                          ((c.CST == cst10 || c.CST == cst90) && (!c.UFST.isEmpty() || c.pBCOp != 0));
    // Closes the ICMSPart group, after the ST fields. It relies on the group choice made from
    // partilha, since no other group takes these two fields.
    auto blocoPartilha = [&]() {
        campo("pBCOp");
        g.wCampo(dfe::tcStr, QStringLiteral("N24"), QStringLiteral("UFST"), 2, 2, 1, c.UFST,
                 QStringLiteral("UF para qual é devido o ICMS ST"));
    };
    // Must stay the same test as in blocoFCP: it finds the FCP values that would have been written
    // had the block been called, so that they can be refused instead.
    auto temFCP = [&]() { return v400 && (c.vBCFCP > 0 || c.pFCP > 0 || c.vFCP > 0); };
    auto temFCPST = [&]() { return v400 && (c.vBCFCPST > 0 || c.pFCPST > 0 || c.vFCPST > 0); };
    // The schema has no place for the value in this group: refused, never dropped in silence.
    auto semLugar = [&](const char* tag, const QString& grupo, const QString& motivo) {
        // The refusal carries the field's dictionary id and description. The item number is filled
        // in first, then grupo and motivo together in one arg call, so a percent sign in either
        // text is not taken as a placeholder. Item 3 in ICMS90 reads "Item 3: não pode ser
        // informado no grupo ICMS90 (...)".
        const TCampoICMS& d = Dicionario().at(QLatin1String(tag));
        Recusar(QLatin1String(d.id), QLatin1String(tag), S(d.desc),
                QStringLiteral("Item %1: não pode ser informado no grupo %2 (%3)")
                    .arg(FNFe.Det.Items(i).Prod.nItem)
                    .arg(grupo, motivo));
    };
    // Writes the retained ST fields only when the model is 55 and the buyer is not a final
    // consumer; failing either, the whole block is left out. idPST is the id of pST: null gives
    // N26a for CST 60, and CSOSN 500 passes its own.
    auto blocoRetido = [&](const char* idPST) {
        if (FNFe.Ide.indFinal == dfe::cfConsumidorFinal || FNFe.Ide.modelo != 55) return;
        campo("vBCSTRet");
        if (v400) {
            campo("pST", 1, idPST);
            campo("vICMSSubstituto", forcado);
        }
        campo("vICMSSTRet");
    };

    g.wGrupo(QStringLiteral("ICMS"), GrupoTxt::ICMS);
    // Only crtSimplesNacional leads to the CSOSN family; any other CRT value is written by CST.
    if (FNFe.Emit.CRT != dfe::crtSimplesNacional) {
        // partilha wins over the CST: a cst10 with UFST filled opens ICMSPart, not ICMS10. The
        // name is kept because the closing call must repeat it and the refusals quote it.
        const QString grupo = QStringLiteral("ICMS") + (partilha ? QStringLiteral("Part") : GrupoCST(c.CST, v400));
        g.wGrupo(grupo, QStringLiteral("N") + dfe::IcmsCstToFieldIdSuffix(c.CST));
        g.wCampo(dfe::tcStr, QStringLiteral("N11"), QStringLiteral("orig"), 1, 1, 1, dfe::GoodsOriginToCode(c.orig),
                 QStringLiteral("Origem da mercadoria"));
        g.wCampo(dfe::tcStr, QStringLiteral("N12"), QStringLiteral("CST"), 2, 2, 1, dfe::IcmsCstToCode(c.CST),
                 QStringLiteral("Código da situação tributária"));
        // Every partilha case is folded into cstPart10. That is why cstPart90 has no label of its
        // own, and why the cst10 and cst90 branches see only items without UFST and pBCOp.
        switch (partilha ? cstPart10 : c.CST) {
        case cst00:
            modBC();
            campo("vBC");
            campo("pICMS");
            campo("vICMS");
            // blocoFCP does not fit here, since this group has a place for the rate and the value
            // but none for an FCP base.
            if (v400 && (c.pFCP > 0 || c.vFCP > 0)) {
                campo("pFCP");
                campo("vFCP");
            }
            break;
        case cst10:
            modBC();
            campo("vBC");
            campo("pICMS");
            campo("vICMS");
            blocoFCP(1);
            blocoST();
            blocoFCPST(1);
            break;
        case cstPart10:
            // ICMSPart: own operation and ST both required; no FCP of the own operation.
            modBC();
            campo("vBC");
            // Here, as in CST 90 and CSOSN 900, the reduction follows vBC; in CST 20, 51 and 70 it
            // comes before it.
            campo("pRedBC", 0, nullptr, kRate2);
            campo("pICMS");
            campo("vICMS");
            if (temFCP())
                semLugar(c.vFCP > 0   ? "vFCP"
                         : c.pFCP > 0 ? "pFCP"
                                      : "vBCFCP",
                         grupo, QStringLiteral("o grupo de partilha não tem FCP da operação própria"));
            blocoST();
            blocoFCPST(1);
            blocoPartilha();
            break;
        case cst20:
            modBC();
            campo("pRedBC");
            campo("vBC");
            campo("pICMS");
            campo("vICMS");
            blocoFCP(1);
            blocoDesoneracao(v310);
            break;
        case cst30:
            blocoST();
            blocoFCPST(1);
            blocoDesoneracao(v310);
            break;
        case cst40:
        case cst41:
        case cst50:
            // From 3.10 on the relieved amount has its own field, with ids N13a and N13b in this
            // group. Before that it travels in vICMS, and the reason is written only when that
            // amount is positive.
            if (v310) {
                if (c.vICMSDeson > 0) {
                    campo("vICMSDeson", 1, "N13a");
                    motDesICMS("N13b", 2, 1);
                }
            } else {
                campo("vICMS", 0);
                if (c.vICMS > 0) motDesICMS("N28", 1, 0);
            }
            break;
        case cst51:
            // The base mode may be unset in this group, so dbiNenhum skips the field; the other
            // branches that write modBC do so without this test.
            if (c.modBC != dfe::dbiNenhum) modBC();
            campo("pRedBC");
            campo("vBC");
            campo("pICMS");
            campo("vICMSOp");
            campo("pDif");
            campo("vICMSDif");
            campo("vICMS");
            blocoFCP(1);
            break;
        case cst60:
            // Layouts before 2.00 carry the retained amounts in vBCST and vICMSST; later ones use
            // the separate retained fields of blocoRetido.
            if (!VersaoMinima(2.00)) {
                campo("vBCST");
                campo("vICMSST");
            } else {
                blocoRetido(nullptr);
                if (v400) {
                    blocoFCPSTRet("N23a");
                    blocoEfetivo();
                }
            }
            break;
        case cst70:
            modBC();
            campo("pRedBC");
            campo("vBC");
            campo("pICMS");
            campo("vICMS");
            blocoFCP(1, "N23a", "N23b", "N23d");
            blocoST();
            blocoFCPST(1);
            blocoDesoneracao(v300);
            break;
        case cst90: {
            // FCP belongs to the own operation's block and FCP-ST to the ST block: each only with its block.
            const bool base = c.vBC > 0 || c.vICMS > 0;
            const bool st = c.vBCST > 0 || c.vICMSST > 0;
            // The own operation's block depends on vBC or vICMS, not on the rate. With both zero
            // and pFCP = 2, the block is skipped and the item is refused under pFCP, because the
            // FCP would have no base to refer to.
            if (base) {
                modBC();
                campo("vBC");
                campo("pRedBC", 0);
                campo("pICMS");
                campo("vICMS");
                blocoFCP(1);
            } else if (temFCP()) {
                semLugar(c.vFCP > 0   ? "vFCP"
                         : c.pFCP > 0 ? "pFCP"
                                      : "vBCFCP",
                         grupo, QStringLiteral("FCP sem a base de cálculo do ICMS"));
            }
            // Independent of the own operation: an item may have both blocks, either one or
            // neither.
            if (st) {
                blocoST(kRate2);
                blocoFCPST(1);
            } else if (temFCPST()) {
                semLugar(c.vFCPST > 0   ? "vFCPST"
                         : c.pFCPST > 0 ? "pFCPST"
                                        : "vBCFCPST",
                         grupo, QStringLiteral("FCP-ST sem a base de cálculo do ICMS ST"));
            }
            blocoDesoneracao(v310);
            break;
        }
        case cstRep41:
        case cstRep60:
            campo("vBCSTRet", 1, nullptr, -1, "BC do ICMS ST retido");
            if (v400) {
                campo("pST", forcado);
                campo("vICMSSubstituto", forcado);
            }
            campo("vICMSSTRet");
            // Not done through blocoFCPSTRet, because here the fields go with occurrence 0, other
            // descriptions and the id N27c for the value. The condition is the same.
            if (c.vBCFCPSTRet > 0 || c.pFCPSTRet > 0 || c.vFCPSTRet > 0) {
                campo("vBCFCPSTRet", 0, nullptr, -1, "Valor da Base de Cálculo do FCP");
                campo("pFCPSTRet", 0, nullptr, -1, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
                campo("vFCPSTRet", 0, "N27c", -1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            }
            campo("vBCSTDest");
            campo("vICMSSTDest");
            blocoEfetivo();
            break;
        default: break;
        }
        g.wGrupo(QLatin1Char('/') + grupo);
    } else {
        const QString grupo = QStringLiteral("ICMSSN") + dfe::CsosnToGroupNumber(c.CSOSN);
        g.wGrupo(grupo, QStringLiteral("N") + dfe::CsosnToFieldIdSuffix(c.CSOSN));
        g.wCampo(dfe::tcStr, QStringLiteral("N11"), QStringLiteral("orig"), 1, 1, 1, dfe::GoodsOriginToCode(c.orig),
                 QStringLiteral("Origem da mercadoria"));
        g.wCampo(dfe::tcStr, QStringLiteral("N12a"), QStringLiteral("CSOSN"), 3, 3, 1, dfe::CsosnToCode(c.CSOSN),
                 QStringLiteral("Código de Situação da Operação – Simples Nacional"));
        // A CSOSN without a case here leaves the group with just orig and CSOSN.
        switch (c.CSOSN) {
        case csosn101:
            campo("pCredSN");
            campo("vCredICMSSN");
            break;
        case csosn201:
            blocoST();
            blocoFCPST(1);
            campo("pCredSN");
            campo("vCredICMSSN");
            break;
        case csosn202:
        case csosn203:
            blocoST();
            blocoFCPST(1);
            break;
        case csosn500:
            blocoRetido("N26.1");
            if (v400) {
                blocoFCPSTRet();
                blocoEfetivo();
            }
            break;
        case csosn900:
            if (c.vBC > 0 || c.vICMS > 0) {
                modBC();
                campo("vBC");
                campo("pRedBC", 0);
                campo("pICMS");
                campo("vICMS");
            }
            // Same test as the ST part of CST 90, but pMVAST keeps the dictionary's kind.
            if (c.vBCST > 0 || c.vICMSST > 0) {
                blocoST();
                blocoFCPST(1);
            } else if (temFCPST()) {
                semLugar(c.vFCPST > 0   ? "vFCPST"
                         : c.pFCPST > 0 ? "pFCPST"
                                        : "vBCFCPST",
                         grupo, QStringLiteral("FCP-ST sem a base de cálculo do ICMS ST"));
            }
            // The credit pair is optional in this group and depends on the rate, while CSOSN 101
            // and 201 write it without a test.
            if (c.pCredSN > 0) {
                campo("pCredSN");
                campo("vCredICMSSN");
            }
            break;
        default: break;
        }
        g.wGrupo(QLatin1Char('/') + grupo);
    }
    // Closes the element opened before the choice of family, so both branches must have closed
    // their own group by now.
    g.wGrupo(QStringLiteral("/ICMS"));
}

} // namespace nfe
