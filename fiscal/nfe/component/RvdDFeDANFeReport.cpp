/*
 * Gives the printing layouts a common base: a link to the NF-e component that both ends keep in
 * step, print operations that throw until a layout overrides them, and helpers that turn document
 * fields into printed text. The helpers read the report's public options and their arguments, and
 * change neither. Some reach each other through virtual methods, so overriding
 * SeparadorDetalhamentos also alters ManterinfAdProd and, through it, ManterXProd. The folder
 * choice reads the linked component instead, so it needs the link to be set.
 */
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"

#include "fiscal/nfe/component/RvdNFeBase.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Forms.h"

#include <typeinfo>

namespace dfe {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

QString DANFeValor2(double valor) { return rtl::FormatFloat(QStringLiteral(",0.00"), valor); }

} // namespace

TRvdDFeDANFeReport::TRvdDFeDANFeReport(rvd::TRvdComponent* AOwner) : TRvdDFeReport(AOwner) {}

// Unlinking makes the component drop its own pointer, which would otherwise outlive this report.
TRvdDFeDANFeReport::~TRvdDFeDANFeReport() { SetRvdNFe(nullptr); }

void TRvdDFeDANFeReport::SetRvdNFe(rvd::TRvdComponent* AValue)
{
    TRvdNFeBase* novo = dynamic_cast<TRvdNFeBase*>(AValue);
    // A null AValue is a valid way to unlink. Only a non-null object of another type throws, and
    // it does so before the current link is touched.
    if (AValue && !novo) throw ERvdNFeException(QStringLiteral("RvdDANFE.NFE deve ser do tipo TRvdNFe"));
    if (FRvdNFe == novo) return;
    TRvdNFeBase* antigo = FRvdNFe;
    if (antigo) RemoveFreeNotification(antigo);
    // The field changes before the other side is called, because SetDANFE looks back at RvdNFe():
    // on linking it finds its own component there and stops, on unlinking it finds null and stops.
    FRvdNFe = novo;
    if (antigo && antigo->DANFE() == this) antigo->SetDANFE(nullptr);
    if (novo) {
        FreeNotification(novo);
        if (novo->DANFE() != this) novo->SetDANFE(this);
    }
}

void TRvdDFeDANFeReport::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDFeReport::Notification(component, operation);
    // The component is already being removed, so the pointer is only cleared, with no call back
    // into it.
    if (operation == rvd::opRemove && component == FRvdNFe) FRvdNFe = nullptr;
}

void TRvdDFeDANFeReport::SetTipoDANFE(TdfeTipoImpressao AValue) { FTipoDANFE = AValue; }

// Dereferencing this gives typeid the run-time class, so the error text names the concrete layout
// and not this base.
QString TRvdDFeDANFeReport::ClassName() const { return ClassNameOf(typeid(*this)); }

void TRvdDFeDANFeReport::NaoImplementado(const QString& nome) const
{
    throw ERvdNFeException(nome + QStringLiteral(" não implementado em: ") + ClassName());
}

void TRvdDFeDANFeReport::ImprimirDANFE(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFE")); }

// Prints through the virtual ImprimirDANFE, so a layout only has to override that one. The flag is
// lowered on both ways out; otherwise a print that throws would leave the next one marked as
// cancelled.
void TRvdDFeDANFeReport::ImprimirDANFECancelado(nfe::TNFe* NFE)
{
    Cancelada = true;
    try {
        ImprimirDANFE(NFE);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

void TRvdDFeDANFeReport::ImprimirDANFEResumido(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEResumido")); }
void TRvdDFeDANFeReport::ImprimirDANFEPDF(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirDANFEPDF")); }
void TRvdDFeDANFeReport::ImprimirDANFEResumidoPDF(nfe::TNFe*)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}
void TRvdDFeDANFeReport::ImprimirEVENTO(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirEVENTO")); }
void TRvdDFeDANFeReport::ImprimirEVENTOPDF(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirEVENTOPDF")); }
void TRvdDFeDANFeReport::ImprimirINUTILIZACAO(nfe::TNFe*) { NaoImplementado(QStringLiteral("ImprimirINUTILIZACAO")); }
void TRvdDFeDANFeReport::ImprimirINUTILIZACAOPDF(nfe::TNFe*)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

QString TRvdDFeDANFeReport::SeparadorDetalhamentos()
{
    return QuebraLinhaEmDetalhamentos ? kCRLF : QStringLiteral(" - ");
}

// With ImprimeCodigoEan on, "SEM GTIN" and "123" give "123", as does a blank EAN. The comparison
// is case-sensitive.
QString TRvdDFeDANFeReport::ManterCodigo(const QString& scEAN, const QString& scProd)
{
    const QString ean = scEAN.trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN")) return ean;
    return scProd.trimmed();
}

QString TRvdDFeDANFeReport::ManterNomeImpresso(const QString& sXNome, const QString& sXFant)
{
    return ImprimeNomeFantasia && !sXFant.isEmpty() ? sXFant : sXNome;
}

// The second line holds the taxable unit and lines up with those of ManterQuantidades and
// ManterValoresUnitarios. Those two drop it for values of zero or less, this one for blank text.
QString TRvdDFeDANFeReport::ManterUnidades(const QString& sUCom, const QString& sUTrib)
{
    QString r = sUCom.trimmed();
    if (!sUTrib.trimmed().isEmpty()) r += kCRLF + sUTrib.trimmed();
    return r;
}

QString TRvdDFeDANFeReport::ManterQuantidades(double dQCom, double dQTrib)
{
    QString r = FormatarQuantidade(dQCom, true);
    if (dQTrib > 0) r += kCRLF + FormatarQuantidade(dQTrib, true);
    return r;
}

QString TRvdDFeDANFeReport::ManterValoresUnitarios(double dVCom, double dVTrib)
{
    QString r = FormatarValorUnitario(dVCom);
    if (dVTrib > 0) r += kCRLF + FormatarValorUnitario(dVTrib);
    return r;
}

// The separator is added only when infCpl has text to follow: "A" becomes "A; ", while "A;" stays
// as it is. infCpl itself is not appended here.
QString TRvdDFeDANFeReport::ManterInfAdFisco(const nfe::TNFe& ANFe)
{
    QString r = ANFe.InfAdic.infAdFisco;
    if (!r.isEmpty() && !ANFe.InfAdic.infCpl.isEmpty() && !r.endsWith(QLatin1Char(';'))) r += QStringLiteral("; ");
    return r;
}

// The length alone decides, so the number must come without punctuation: a CPF written with dots
// and hyphen also has 14 characters.
QString TRvdDFeDANFeReport::TrataDocumento(const QString& sCNPJCPF)
{
    if (sCNPJCPF.isEmpty()) return QString();
    if (sCNPJCPF.size() == 14) return QStringLiteral(" CNPJ: ") + rvd::FormatarCNPJ(sCNPJCPF);
    return QStringLiteral(" CPF: ") + rvd::FormatarCPF(sCNPJCPF);
}

// With " - " as separator, "Lote 5;Val 10" becomes " - Lote 5 - Val 10". The leading separator
// lets ManterXProd append the result directly to the description.
QString TRvdDFeDANFeReport::ManterinfAdProd(const nfe::TNFe& aNFE, int inItem)
{
    if (ExibeInforAdicProduto != infDescricao || inItem < 0 || inItem >= aNFE.Det.Count()) return QString();
    const QString sep = SeparadorDetalhamentos();
    QString r = aNFE.Det[inItem].infAdProd.trimmed();
    r.replace(QLatin1Char(';'), sep);
    if (!r.isEmpty()) r = sep + r;
    return r;
}

QString TRvdDFeDANFeReport::ManterInfCompl(const nfe::TNFe& ANFe) { return ANFe.InfAdic.infCpl; }

namespace {

// Two entries give "Pedido: 12;Rota: 3; ". The closing "; " separates whatever text is put after
// it, and an empty list gives no separator at all.
template <typename Collection> QString DANFeObservacoes(const Collection& obs)
{
    QStringList partes;
    for (int i = 0; i < obs.Count(); ++i) partes << obs[i].xCampo + QStringLiteral(": ") + obs[i].xTexto;
    return partes.isEmpty() ? QString() : partes.join(QLatin1Char(';')) + QStringLiteral("; ");
}

} // namespace

QString TRvdDFeDANFeReport::ManterInfContr(const nfe::TNFe& ANFe)
{
    return ImprimeInfContr ? DANFeObservacoes(ANFe.InfAdic.obsCont) : QString();
}

QString TRvdDFeDANFeReport::ManterObsFisco(const nfe::TNFe& ANFe) { return DANFeObservacoes(ANFe.InfAdic.obsFisco); }

// Every referenced process, in order: a print that kept only the last would hide the others.
QString TRvdDFeDANFeReport::ManterProcreferenciado(const nfe::TNFe& ANFe)
{
    QString r;
    const auto& procRef = ANFe.InfAdic.procRef;
    for (int i = 0; i < procRef.Count(); ++i)
        r += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + procRef[i].nProc + QStringLiteral(" - ORIGEM: ") +
             ProcessOriginToDescription(procRef[i].indProc) + QStringLiteral("; ");
    return r;
}

// For a value of 100 and a discount of 10, this prints 90 with ImprimeTotalLiquido on and 100 with
// it off.
QString TRvdDFeDANFeReport::ManterVprod(double dVProd, double dvDesc)
{
    return DANFeValor2(ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

// Only crtSimplesNacional selects the CSOSN; every other regime uses the CST, and the argument not
// selected is ignored.
QString TRvdDFeDANFeReport::ManterCst(TdfeCRT dCRT, TdfeCSOSNIcms dCSOSN, TdfeCSTIcms dCST)
{
    return dCRT == crtSimplesNacional ? CsosnToCode(dCSOSN) : IcmsCstToCode(dCST);
}

// With the option off the text is a formatted zero, not an empty string.
QString TRvdDFeDANFeReport::ManterdvTotTrib(double dvTotTrib)
{
    return DANFeValor2(ExibeTotalTributosItem ? dvTotTrib : 0);
}

QString TRvdDFeDANFeReport::ManterXProd(const nfe::TNFe& aNFE, int inItem)
{
    if (inItem < 0 || inItem >= aNFE.Det.Count()) return QString();
    return aNFE.Det[inItem].Prod.xProd + ManterinfAdProd(aNFE, inItem);
}

QString TRvdDFeDANFeReport::SeparatePath(const QString& APath)
{
    const nfe::TNFe* primeiro = FRvdNFe ? FRvdNFe->FirstDocument() : nullptr;
    if (!primeiro) return APath;
    const nfe::TNFe& n = *primeiro;
    TArquivosConfNFe& arquivos = FRvdNFe->Configuracoes().Arquivos();
    // One date serves the whole path: the first document's issue date, or the current time when
    // EmissaoPathNFe is off.
    const rtl::TDateTime data = arquivos.EmissaoPathNFe ? n.Ide.dEmi : rtl::Now();
    QString literal;
    if (arquivos.AdicionarLiteral) {
        if (n.Ide.modelo == 55) literal = QStringLiteral("NFe");
        else if (n.Ide.modelo == 65) literal = QStringLiteral("NFCe");
        else literal = FRvdNFe->GetNomeModeloDFe();
    }
    return arquivos.GetPath(APath, literal, n.Emit.CNPJCPF, n.Emit.IE, data, literal);
}

} // namespace dfe
