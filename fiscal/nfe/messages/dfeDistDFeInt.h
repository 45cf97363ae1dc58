#pragma once
// Document distribution messages of the national environment: the query distDFeInt and its
// answer retDistDFeInt, whose items (docZip) are gzip-compressed, Base64-encoded documents and
// events. Shared with the CT-e and MDF-e engines through the tags and the document kind.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>
#include <vector>

namespace nfe {

class TDistDFeInt {
public:
    TDistDFeInt(const QString& AVersao, const QString& ANamespace, const QString& AtagGrupoMsg,
                const QString& AtagconsChDFe, const QString& AtagchDFe, bool AGerarcUFAutor);
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString Chave;
    dfe::TGerador Gerador;
    bool GerarXML();

private:
    QString FVersao, FNamespace, FtagGrupoMsg, FtagconsChDFe, FtagchDFe;
    bool FGerarcUFAutor;
};

class TresDFe {
public:
    QString chDFe;
    QString CNPJCPF;
    QString xNome;
    QString IE;
    rtl::TDateTime dhEmi = 0;
    dfe::TdfeTipoNFe tpNF = dfe::tnSaida;
    double vNF = 0;
    QString digVal;
    rtl::TDateTime dhRecbto = 0;
    QString nProt;
    dfe::TSituacaoDFe cSitDFe = dfe::snAutorizado;
};

class TresEvento {
public:
    int cOrgao = 0;
    QString CNPJCPF;
    QString chDFe;
    rtl::TDateTime dhEvento = 0;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    int nSeqEvento = 0;
    QString xEvento;
    rtl::TDateTime dhRecbto = 0;
    QString nProt;
};

class TDetEventoEmit {
public:
    QString CNPJ;
    QString IE;
    QString xNome;
};

class TDetEventoCTe {
public:
    QString chCTe;
    dfe::TcteModal modal = dfe::mdRodoviario;
    rtl::TDateTime dhEmi = 0;
    QString nProt;
    rtl::TDateTime dhRecbto = 0;
};

class TitensAverbadosCollectionItem {
public:
    rtl::TDateTime dhEmbarque = 0;
    rtl::TDateTime dhAverbacao = 0;
    QString nDue;
    QString nItem;
    QString nItemDue;
    double qItem = 0;
    int motAlteracao = 0;
};

class TprocEvento_DetEvento {
public:
    QString versao;
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xCorrecao;
    int tpAutor = 0;
    QString verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit Emit; // "emit" is taken by Qt
    std::vector<std::unique_ptr<TitensAverbadosCollectionItem>> itensAverbados;
};

class TprocEvento_RetInfEvento {
public:
    QString Id;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chDFe;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    rtl::TDateTime dhRegEvento = 0;
    QString nProt;
};

class TprocEvento {
public:
    QString Id;
    int cOrgao = 0;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString CNPJ;
    QString chDFe;
    rtl::TDateTime dhEvento = 0;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

class TdocZipCollectionItem {
public:
    QString NSU;
    dfe::TSchemaDFe schema = dfe::schresNFe;
    QString InfZip;
    QString XML;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
};

// Far above any real document: a bigger item is refused rather than unpacked into memory.
constexpr qint64 kTamanhoMaximoDocZip = 20LL * 1024 * 1024;
// An answer carries at most 50 documents; all of them unpacked stay within this.
constexpr qint64 kTamanhoMaximoRespostaDist = 64LL * 1024 * 1024;

class TRetDistDFeInt {
public:
    explicit TRetDistDFeInt(const QString& AtpDFe) : FtpDFe(AtpDFe) {}
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    rtl::TDateTime dhResp = 0;
    QString ultNSU;
    QString maxNSU;
    QString XML;
    std::vector<std::unique_ptr<TdocZipCollectionItem>> docZip;
    // The largest decompressed item accepted, and all items together, in bytes.
    qint64 TamanhoMaximo = kTamanhoMaximoDocZip;
    qint64 TamanhoMaximoTotal = kTamanhoMaximoRespostaDist;
    dfe::TLeitor Leitor;
    // Raises rtl::Exception when an item cannot be decoded or passes TamanhoMaximo, or the items
    // together pass TamanhoMaximoTotal.
    bool LerXml();

private:
    void LerDocumento(TdocZipCollectionItem& item, const QString& documento);
    QString FtpDFe;
};

} // namespace nfe
