#pragma once
// The print component of the NF-e documents: its two-way link with the NF-e component, the print
// operations every layout implements (the base says it does not print), and the texts every
// layout prints the same way: item code, description, units, quantities and values on one or two
// lines, additional information, observations, referenced processes and tax situation.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/report/RvdDFeReport.h"

#include <QString>

namespace nfe {
class TNFe;
}

namespace dfe {

class TRvdNFeBase;

// How the layouts print the approximate taxes.
enum TdfeTributos { trbNenhum, trbNormal, trbSeparadamente };
// Where an item's additional information goes.
enum TinfAdcProd { infNenhum, infDescricao, infSeparadamente };

class TRvdDFeDANFeReport : public TRvdDFeReport {
public:
    explicit TRvdDFeDANFeReport(rvd::TRvdComponent* AOwner = nullptr);
    ~TRvdDFeDANFeReport() override;

    TRvdNFeBase* RvdNFe() const { return FRvdNFe; }
    // Anything but an NF-e component (or nothing) raises "RvdDANFE.NFE deve ser do tipo TRvdNFeBase".
    void SetRvdNFe(rvd::TRvdComponent* AValue);
    TdfeTipoImpressao TipoDANFE() const { return FTipoDANFE; }
    virtual void SetTipoDANFE(TdfeTipoImpressao AValue);
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = true;
    TdfeTributos ImprimeTributos = trbNormal;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeInfContr = true;
    bool ImprimeNomeFantasia = false;

    // Set by the caller for one print.
    QString Protocolo;
    bool Cancelada = false;
    double vTribFed = 0;
    double vTribEst = 0;
    double vTribMun = 0;
    QString FonteTributos;
    QString ChaveTributos;

    // A null document: the documents of the linked component.
    virtual void ImprimirDANFE(nfe::TNFe* NFE = nullptr);
    // ImprimirDANFE with Cancelada on for that print only.
    virtual void ImprimirDANFECancelado(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirDANFEResumido(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirDANFEPDF(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirDANFEResumidoPDF(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirEVENTO(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirEVENTOPDF(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAO(nfe::TNFe* NFE = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(nfe::TNFe* NFE = nullptr);

    // CR LF when QuebraLinhaEmDetalhamentos, else " - ".
    virtual QString SeparadorDetalhamentos();
    virtual QString ManterCodigo(const QString& scEAN, const QString& scProd);
    virtual QString ManterNomeImpresso(const QString& sXNome, const QString& sXFant);
    virtual QString ManterUnidades(const QString& sUCom, const QString& sUTrib);
    virtual QString ManterQuantidades(double dQCom, double dQTrib = 0);
    virtual QString ManterValoresUnitarios(double dVCom, double dVTrib = 0);
    virtual QString ManterInfAdFisco(const nfe::TNFe& ANFe);
    virtual QString TrataDocumento(const QString& sCNPJCPF);
    // inItem counts from 0; an item that does not exist gives "".
    virtual QString ManterinfAdProd(const nfe::TNFe& aNFE, int inItem);
    virtual QString ManterInfCompl(const nfe::TNFe& ANFe);
    virtual QString ManterInfContr(const nfe::TNFe& ANFe);
    virtual QString ManterObsFisco(const nfe::TNFe& ANFe);
    virtual QString ManterProcreferenciado(const nfe::TNFe& ANFe);
    virtual QString ManterVprod(double dVProd, double dvDesc);
    virtual QString ManterCst(TdfeCRT dCRT, TdfeCSOSNIcms dCSOSN, TdfeCSTIcms dCST);
    virtual QString ManterdvTotTrib(double dvTotTrib);

    // The item's description followed by its additional information; "" for no such item.
    QString ManterXProd(const nfe::TNFe& aNFE, int inItem);

    // Subfolders by the first document of the linked component, as its file settings say.
    QString SeparatePath(const QString& APath) override;

    // The name of the object's own class.
    QString ClassName() const;

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override;

private:
    [[noreturn]] void NaoImplementado(const QString& nome) const;
    TRvdNFeBase* FRvdNFe = nullptr;
    TdfeTipoImpressao FTipoDANFE = tiRetrato;
};

} // namespace dfe
