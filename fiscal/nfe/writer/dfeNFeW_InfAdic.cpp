// The last groups of the document: additional information, export, purchase, sugar cane and the
// technical responsible.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/codes/dfeGruposTXT.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "fiscal/nfe/writer/dfeNFeWText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"

namespace nfe {

namespace {

// Decides whether a text is present for the groups below: a value made only of blanks counts as
// missing, so it neither opens a group nor keeps one open.
bool Vazio(const QString& s) { return rtl::Trim(s).isEmpty(); }

} // namespace

// Writes infAdic when at least one of its five sources has content: the two texts or the three
// lists. The order of the calls is the order of the elements in the document, and the NF-e schema
// defines that order as a sequence, so the texts must stay ahead of the lists and obsCont ahead of
// obsFisco and procRef.
void TNFeW::GerarInfAdic()
{
    const TInfAdic& a = FNFe.InfAdic;
    // For the lists only the count matters here: a single entry opens the group even if its own
    // texts are blank.
    if (Vazio(a.infAdFisco) && Vazio(a.infCpl) && a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 &&
        a.procRef.Count() == 0)
        return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("infAdic"), GrupoTxt::InfAdic);
    // Both texts pass 0 as their occurrence argument, because the group may be open for the sake
    // of a list alone.
    g.wCampo(dfe::tcStr, QStringLiteral("Z02"), QStringLiteral("infAdFisco"), 1, 2000, 0, a.infAdFisco,
             QStringLiteral("Informações adicionais de interesse do Fisco"));
    g.wCampo(dfe::tcStr, QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 0, a.infCpl,
             QStringLiteral("Informações complementares de interesse do contribuinte"));
    GerarObsCont();
    GerarObsFisco();
    GerarProcRef();
    g.wGrupo(QStringLiteral("/infAdic"));
}

namespace {

// One obsCont or obsFisco entry: the attribute as given, its checks, then xTexto.
void GerarObservacao(dfe::TGerador& g, const QString& grupo, const QString& idGrupo, const QString& idCampo,
                     const QString& idTexto, const QString& xCampo, const QString& atributo, const QString& xTexto)
{
    // The attribute travels inside the group name, so it has to be escaped here: a quote or an
    // ampersand in it would otherwise break the tag. The closing call below uses the bare group
    // name, since an end tag carries no attributes.
    g.wGrupo(grupo + QStringLiteral(" xCampo=\"") + rvd::XmlEncodeEntities(atributo) + QLatin1Char('"'), idGrupo);
    // The name does not go through wCampo, which receives the length limits of the other fields,
    // so its limits are tested by hand. The tests use the trimmed name whatever spacing the
    // attribute carries: 20 letters and a trailing blank pass, 21 letters raise the alert. Neither
    // alert branch returns, so xTexto and the end tag still follow.
    const QString campo = rtl::Trim(xCampo);
    const QString desc = QStringLiteral("Identificação do Campo");
    if (campo.length() > 20)
        g.wAlerta(idCampo, QStringLiteral("xCampo"), desc, QStringLiteral("Tamanho maior que o máximo permitido"));
    if (campo.isEmpty()) g.wAlerta(idCampo, QStringLiteral("xCampo"), desc, QStringLiteral("Nenhum valor informado"));
    g.wCampo(dfe::tcStr, idTexto, QStringLiteral("xTexto"), 1, 60, 1, xTexto, QStringLiteral("Conteúdo do Campo"));
    g.wGrupo(QLatin1Char('/') + grupo);
}

} // namespace

// Writes one obsCont group for each entry. The entries are direct children of infAdic with no
// wrapper of their own, so an empty list leaves no trace in the output.
void TNFeW::GerarObsCont()
{
    const TobsContCollection& lista = FNFe.InfAdic.obsCont;
    // The count is checked against 10 once, ahead of the entries; the loop itself has no cap and
    // does not cut the list at ten.
    wLimite(lista.Count(), 10, QStringLiteral("Z04"), QStringLiteral("obsCont"),
            QStringLiteral("Observações de interesse do contribuite"));
    for (int j = 0; j < lista.Count(); ++j) {
        const TobsContCollectionItem& o = lista.Items(j);
        // The name is passed twice, first for the length checks and then as the attribute. Here
        // the attribute keeps its outer blanks, while GerarObsFisco hands over a trimmed one.
        GerarObservacao(FGerador, QStringLiteral("obsCont"), GrupoTxt::ObsCont, QStringLiteral("Z05"),
                        QStringLiteral("Z06"), o.xCampo, o.xCampo, o.xTexto);
    }
}

// Follows the same path as GerarObsCont with its own field ids, and differs in trimming the name
// before it becomes the attribute.
void TNFeW::GerarObsFisco()
{
    const TobsFiscoCollection& lista = FNFe.InfAdic.obsFisco;
    wLimite(lista.Count(), 10, QStringLiteral("Z07"), QStringLiteral("obsFisco"),
            QStringLiteral("Observações de interesse do fisco"));
    for (int j = 0; j < lista.Count(); ++j) {
        const TobsFiscoCollectionItem& o = lista.Items(j);
        GerarObservacao(FGerador, QStringLiteral("obsFisco"), GrupoTxt::ObsFisco, QStringLiteral("Z08"),
                        QStringLiteral("Z09"), o.xCampo, rtl::Trim(o.xCampo), o.xTexto);
    }
}

// Writes one procRef for each entry, with both of its fields passed as required. The enumeration
// value of indProc must become its code first, because the field is limited to exactly one
// character.
void TNFeW::GerarProcRef()
{
    const TprocRefCollection& lista = FNFe.InfAdic.procRef;
    for (int j = 0; j < lista.Count(); ++j) {
        const TprocRefCollectionItem& p = lista.Items(j);
        FGerador.wGrupo(QStringLiteral("procRef"), GrupoTxt::ProcRef);
        FGerador.wCampo(dfe::tcStr, QStringLiteral("Z11"), QStringLiteral("nProc"), 1, 60, 1, p.nProc,
                        QStringLiteral("Identificador do processo ou ato concessório"));
        FGerador.wCampo(dfe::tcStr, QStringLiteral("Z12"), QStringLiteral("indProc"), 1, 1, 1,
                        dfe::ProcessOriginToCode(p.indProc), QStringLiteral("Indicador da origem do processo"));
        FGerador.wGrupo(QStringLiteral("/procRef"));
    }
}

// The two layouts use different tags fed from different model fields. From 3.10 on only
// UFSaidaPais, xLocExporta and xLocDespacho are read; before it only UFembarq and xLocEmbarq. A
// 3.10 document with just the older pair filled therefore writes no exporta group.
void TNFeW::GerarExporta()
{
    const TExporta& e = FNFe.exporta;
    dfe::TGerador& g = FGerador;
    const QString descUF = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
    const QString descLocal = QStringLiteral("Local onde ocorrerá o embarque dos produtos");
    if (VersaoMinima(3.10)) {
        // Either of the two required fields opens the group, and both are then passed with
        // occurrence 1. The optional xLocDespacho does not open it.
        if (Vazio(e.UFSaidaPais) && Vazio(e.xLocExporta)) return;
        g.wGrupo(QStringLiteral("exporta"), GrupoTxt::Exporta);
        g.wCampo(dfe::tcStr, QStringLiteral("ZA02"), QStringLiteral("UFSaidaPais"), 2, 2, 1, e.UFSaidaPais, descUF);
        // Two letters can satisfy the length limits and still name no state, hence this second
        // test on the same value.
        if (!dfe::IsValidUFSigla(e.UFSaidaPais))
            g.wAlerta(QStringLiteral("ZA02"), QStringLiteral("UFSaidaPais"), descUF,
                      QStringLiteral("Conteúdo inválido"));
        g.wCampo(dfe::tcStr, QStringLiteral("ZA03"), QStringLiteral("xLocExporta"), 1, 60, 1, e.xLocExporta, descLocal);
        g.wCampo(dfe::tcStr, QStringLiteral("ZA04"), QStringLiteral("xLocDespacho"), 1, 60, 0, e.xLocDespacho,
                 QStringLiteral("Local de Despacho"));
    } else {
        if (Vazio(e.UFembarq) && Vazio(e.xLocEmbarq)) return;
        g.wGrupo(QStringLiteral("exporta"), GrupoTxt::Exporta);
        // The ids ZA02 and ZA03 are shared with the newer layout; the tag name and the source
        // field are what change.
        g.wCampo(dfe::tcStr, QStringLiteral("ZA02"), QStringLiteral("UFEmbarq"), 2, 2, 1, e.UFembarq, descUF);
        if (!dfe::IsValidUFSigla(e.UFembarq))
            g.wAlerta(QStringLiteral("ZA02"), QStringLiteral("UFEmbarq"), descUF, QStringLiteral("Conteúdo inválido"));
        g.wCampo(dfe::tcStr, QStringLiteral("ZA03"), QStringLiteral("xLocEmbarq"), 1, 60, 1, e.xLocEmbarq, descLocal);
    }
    g.wGrupo(QStringLiteral("/exporta"));
}

// Any one of the three references opens the group. As each may be the only one filled, all three
// are passed with occurrence 0.
void TNFeW::GerarCompra()
{
    const TCompra& c = FNFe.compra;
    if (Vazio(c.xNEmp) && Vazio(c.xPed) && Vazio(c.xCont)) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("compra"), GrupoTxt::Compra);
    g.wCampo(dfe::tcStr, QStringLiteral("ZB02"), QStringLiteral("xNEmp"), 1, 22, 0, c.xNEmp,
             QStringLiteral("Nota de Empenho"));
    g.wCampo(dfe::tcStr, QStringLiteral("ZB03"), QStringLiteral("xPed"), 1, 60, 0, c.xPed, QStringLiteral("Pedido"));
    g.wCampo(dfe::tcStr, QStringLiteral("ZB04"), QStringLiteral("xCont"), 1, 60, 0, c.xCont,
             QStringLiteral("Contrato"));
    g.wGrupo(QStringLiteral("/compra"));
}

// Writes the cana group, with the daily supplies between the reference month and the quantity
// totals, and the deductions between those totals and the money values. Only safra, ref and the
// two lists can open the group; the totals are written inside it but are not tested.
void TNFeW::GerarCana()
{
    const TCana& c = FNFe.cana;
    if (Vazio(c.safra) && Vazio(c.ref) && c.fordia.Count() == 0 && c.deduc.Count() == 0) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("cana"), GrupoTxt::Cana);
    g.wCampo(dfe::tcStr, QStringLiteral("ZC02"), QStringLiteral("safra"), 4, 9, 0, c.safra,
             QStringLiteral("Identificação da safra"));
    g.wCampo(dfe::tcStr, QStringLiteral("ZC03"), QStringLiteral("ref"), 4, 9, 0, c.ref,
             QStringLiteral("Mês e ano de referência"));
    GerarForDia();
    const QString cana = QString(GrupoTxt::Cana).toUpper(); // the totals share the record of safra
    // GerarForDia may have opened forDia groups by now, so the record name is put back by hand;
    // otherwise the totals would be attributed to the last daily record.
    g.IDNivel = cana;
    g.wCampo(dfe::tcDe10, QStringLiteral("ZC07"), QStringLiteral("qTotMes"), 1, 21, 1, c.qTotMes,
             QStringLiteral("Quantidade Total do Mês"));
    g.wCampo(dfe::tcDe10, QStringLiteral("ZC08"), QStringLiteral("qTotAnt"), 1, 21, 1, c.qTotAnt,
             QStringLiteral("Quantidade Total Anterior"));
    g.wCampo(dfe::tcDe10, QStringLiteral("ZC09"), QStringLiteral("qTotGer"), 1, 21, 1, c.qTotGer,
             QStringLiteral("Quantidade Total Geral"));
    GerarDeduc();
    // The deductions bring records of their own too, so the name is restored a second time before
    // the closing money values.
    g.IDNivel = cana;
    wMoney(QStringLiteral("ZC13"), QStringLiteral("vFor"), 1, c.vFor, QStringLiteral("Valor dos Fornecimentos"));
    wMoney(QStringLiteral("ZC14"), QStringLiteral("vTotDed"), 1, c.vTotDed, QStringLiteral("Valor Total da Dedução"));
    wMoney(QStringLiteral("ZC15"), QStringLiteral("vLiqFor"), 1, c.vLiqFor,
           QStringLiteral("Valor Líquido dos Fornecimentos"));
    g.wGrupo(QStringLiteral("/cana"));
}

// Allows for 31 entries, as many as the longest month has days. GerarCana relies on restoring
// IDNivel after this call.
void TNFeW::GerarForDia()
{
    const TForDiaCollection& lista = FNFe.cana.fordia;
    wLimite(lista.Count(), 31, QStringLiteral("ZC04"), QStringLiteral("forDia"),
            QStringLiteral("Grupo de Fornecimento diário de cana"));
    for (int j = 0; j < lista.Count(); ++j) {
        const TForDiaCollectionItem& f = lista.Items(j);
        // The day is an attribute of the opening tag and, being a number, needs no escaping: day 5
        // opens forDia dia="5" and closes with a plain /forDia.
        FGerador.wGrupo(QStringLiteral("forDia dia=\"") + QString::number(f.dia) + QLatin1Char('"'), GrupoTxt::ForDia);
        FGerador.wCampo(dfe::tcDe10, QStringLiteral("ZC06"), QStringLiteral("qtde"), 11, 21, 1, f.qtde.ToDouble(),
                        QStringLiteral("Quantidade"));
        FGerador.wGrupo(QStringLiteral("/forDia"));
    }
}

// Runs in the middle of GerarCana, which sets IDNivel again afterwards; any field added to cana
// after this call needs that reset as well.
void TNFeW::GerarDeduc()
{
    const TDeducCollection& lista = FNFe.cana.deduc;
    wLimite(lista.Count(), 10, QStringLiteral("ZC10"), QStringLiteral("deduc"),
            QStringLiteral("Grupo de Deduções – Taxas e Contribuições"));
    for (int j = 0; j < lista.Count(); ++j) {
        const TDeducCollectionItem& d = lista.Items(j);
        FGerador.wGrupo(QStringLiteral("deduc"), GrupoTxt::Deduc);
        FGerador.wCampo(dfe::tcStr, QStringLiteral("ZC11"), QStringLiteral("xDed"), 1, 60, 1, d.xDed,
                        QStringLiteral("Descrição da Dedução"));
        wMoney(QStringLiteral("ZC12"), QStringLiteral("vDed"), 1, d.vDed, QStringLiteral("Valor da Dedução"));
        FGerador.wGrupo(QStringLiteral("/deduc"));
    }
}

// The CNPJ alone decides whether the group exists: without it, a contact, e-mail or phone that is
// filled in is not written. Once it is there, those three are passed as required.
void TNFeW::GerarInfRespTec()
{
    const TinfRespTec& r = FNFe.infRespTec;
    if (r.CNPJ.isEmpty()) return;
    dfe::TGerador& g = FGerador;
    g.wGrupo(QStringLiteral("infRespTec"), GrupoTxt::InfRespTec);
    g.wCampoCNPJ(QStringLiteral("#082"), r.CNPJ, 1058, true);
    g.wCampo(dfe::tcStr, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato,
             QStringLiteral("Nome do Contato"));
    g.wCampo(dfe::tcStr, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email,
             QStringLiteral("Endereço de Email"));
    g.wCampo(dfe::tcStr, QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone, QStringLiteral("Telefone"));
    // The CSRT itself is a secret of the writer's settings: only its digest reaches the document.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        // The id and the digest go together: with IdCSRT at zero or CSRT empty, neither is
        // written.
        g.wCampo(dfe::tcInt, QStringLiteral("#086"), QStringLiteral("idCSRT"), 2, 2, 1, IdCSRT,
                 QStringLiteral("Identificador CSRT - Código de Segurança do Responsável Técnico"));
        // The digest also depends on the digits of infNFe.ID, so the ID must be final before this
        // method runs. For an ID made of "NFe" and the 44-digit access key, OnlyNumber leaves just
        // the key.
        g.wCampo(dfe::tcStr, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1,
                 dfe::CsrtHash(CSRT, rvd::OnlyNumber(FNFe.infNFe.ID)),
                 QStringLiteral("Hash do CSRT - Código de Segurança do Responsável Técnico"));
    }
    g.wGrupo(QStringLiteral("/infRespTec"));
}

} // namespace nfe
