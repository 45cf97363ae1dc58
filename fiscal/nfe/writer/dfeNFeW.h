#pragma once
// Writes one NF-e / NFC-e model as the XML of the national layout (2.00, 3.10, 4.00) through the
// fiscal generator. Bad content never stops the write: it becomes alert lines.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

namespace nfe {

class TNFe;
class TLocal;
class TEndereco;
struct TContribuicao;

// The writer's own options (not the generator's).
class TGeradorOpcoes {
public:
    bool AjustarTagNro() const { return true; }
    bool GerarTagIPIparaNaoTributado() const { return true; }
    bool GerarTXTSimultaneamente = false;
    bool NormatizarMunicipios = false;
    dfe::TdfeTagAssinatura GerarTagAssinatura = dfe::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes() const { return false; }
    bool ValidarListaServicos() const { return false; }
    bool CamposFatObrigatorios = true;
    dfe::TForcarGeracaoTag ForcarGerarTagRejeicao938 = dfe::fgtNunca;
};

class TNFeW {
public:
    explicit TNFeW(TNFe& AOwner);
    TNFeW(const TNFeW&) = delete;
    TNFeW& operator=(const TNFeW&) = delete;

    dfe::TGerador& Gerador() { return FGerador; }
    TNFe& NFe() { return FNFe; }
    TGeradorOpcoes& Opcoes() { return FOpcoes; }
    int IdCSRT = 0;
    QString CSRT;

    // True when no alert was raised. Stores the normalised key, cDV, cNF and the signature URI
    // into the document (and indIEDest below 3.10). A text member written as a number that is
    // not one aborts the write with rtl::EConvertError.
    bool GerarXml();
    // The document GerarXml wrote, as UTF-8 bytes (Gerador().ArquivoFormatoXML holds the same
    // text unless SetTextoUTF16(false) spared it, for a caller that takes the bytes only).
    QByteArray XmlUTF8() const
    {
        return QByteArray(FGerador.ArquivoUTF8.data(), qsizetype(FGerador.ArquivoUTF8.size()));
    }
    void SetTextoUTF16(bool gerar) { FTextoUTF16 = gerar; }
    // What the last GerarXml could not write in a form the schema accepts, one Portuguese line
    // each (also among the generator's alerts). The document is not to be signed while any is left.
    const QStringList& Recusas() const { return FRecusas; }

private:
    void ReiniciarGerador();
    bool VersaoMinima(double versao) const;
    void CarregarLayoutTXT();

    void GerarInfNFe();
    void GerarIde();
    void GerarIdeNFref();
    void GerarRefNFe(int i);
    void GerarRefNF(int i);
    void GerarRefNFP(int i);
    void GerarRefCTe(int i);
    void GerarRefECF(int i);
    void GerarEmit();
    void GerarEnderEmit();
    void GerarAvulsa();
    void GerarDest();
    void GerarEnderDest();
    void GerarRetirada();
    void GerarEntrega();
    // Address fields of the groups C, E, F and G (same numbering, letter of the group);
    // cPaisAjuste < 0: no municipality adjustment.
    void GerarCamposEndereco(const TEndereco& e, QChar letra, int cPaisAjuste);
    void GerarLocal(const TLocal& local, QChar letra, const QString& grupo, int cPaisAjuste);
    void GerarAutXML();
    void GerarInfNFeSupl();
    void GerarProtNFe();
    void AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                            const QString& vxMun, int vcMun) const;

    // Field helpers: money is tcDe2 1-15; a rate is tcDe4 1-7 from 3.10 (FUsar_tcDe4), else tcDe2 1-5;
    // rate2 is always tcDe2 1-5.
    void wMoney(const QString& id, const QString& tag, int ocorrencias, rtl::Currency valor, const QString& desc);
    void wRate(const QString& id, const QString& tag, int ocorrencias, rtl::Currency valor, const QString& desc);
    void wRate2(const QString& id, const QString& tag, int ocorrencias, rtl::Currency valor, const QString& desc);
    void wLimite(int quantidade, int maximo, const QString& id, const QString& tag, const QString& desc);
    // Occurrence of the fields that rejection 938 asks for: 1 when the option covers the environment.
    int OcorrenciaForcada() const;
    void Recusar(const QString& id, const QString& tag, const QString& desc, const QString& motivo);

    // Items: product groups.
    void GerarDet(int i);
    void GerarDetProd(int i);
    void GerarDetProdNVE(int i);
    void GerarDetProdDI(int i);
    void GerarDetProdDIadi(int i, int j, int k);
    void GerarDetProdDetExport(int i);
    void GerarDetProdRastro(int i);
    void GerarDetProdVeicProd(int i);
    void GerarDetProdMed(int i);
    void GerarDetProdArma(int i);
    void GerarDetProdComb(int i);
    void GerarDetProdCombCIDE(int i);
    void GerarDetProdCombEncerrante(int i);
    void GerarDetProdCombICMS(int i);
    void GerarDetProdCombICMSInter(int i);
    void GerarDetProdCombICMSCons(int i);
    void GerarDetImposto(int i);

    // Items: tax groups.
    void GerarICMS(int i);
    void GerarIPI(int i);
    void GerarII(int i);
    void GerarPIS(int i);
    void GerarPISST(int i);
    void GerarCOFINS(int i);
    void GerarCOFINSST(int i);
    void GerarContribuicao(const TContribuicao& c);
    void GerarContribuicaoST(const TContribuicao& c);
    void GerarISSQN(int i);
    void GerarICMSUFDest(int i);
    void GerarImpostoDevol(int i);

    // Totals, transport, billing and payment.
    void GerarTotal();
    void GerarICMSTot();
    void GerarISSQNtot();
    void GerarRetTrib();
    void GerarTransp();
    void GerarTransporta();
    void GerarRetTransp();
    void GerarVeicTransp();
    void GerarReboque();
    void GerarVol();
    void GerarLacres(int i);
    void GerarCobr();
    void GerarFat();
    void GerarDup();
    void GerarPag();

    // Additional information and the tail.
    void GerarInfAdic();
    void GerarObsCont();
    void GerarObsFisco();
    void GerarProcRef();
    void GerarExporta();
    void GerarCompra();
    void GerarCana();
    void GerarForDia();
    void GerarDeduc();
    void GerarInfRespTec();

    dfe::TGerador FGerador;
    TNFe& FNFe;
    TGeradorOpcoes FOpcoes;
    bool FUsar_tcDe4 = false;
    bool FTextoUTF16 = true;
    QString FVersao;
    QStringList FRecusas;
};

} // namespace nfe
