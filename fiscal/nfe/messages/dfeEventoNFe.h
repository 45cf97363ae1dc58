#pragma once
// NF-e events: the batch written as envEvento, each event with its details and the authority's
// answer for it, and the reader of retEnvEvento and of a stored procEventoNFe.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/core/xml/dfeLeitor.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nfe {

// The fixed condition-of-use text of the correction letter.
extern const QString kXCondUsoCCe;

class TDestinatarioEvento {
public:
    QString UF;
    QString CNPJCPF;
    QString idEstrangeiro;
    QString IE;
};

class TitemPedidoCollectionItem {
public:
    int numItem = 0;
    rtl::Currency qtdeItem{};
};

class TDetEvento {
public:
    QString versao;
    QString descEvento;
    QString xCorrecao;
    const QString& xCondUso() const { return FxCondUso; }
    // An empty text stores the correction letter's fixed condition-of-use text.
    void SetxCondUso(const QString& value) { FxCondUso = value.isEmpty() ? kXCondUsoCCe : value; }
    QString nProt;
    QString xJust;
    int cOrgaoAutor = 0;
    dfe::TdfeTipoAutor tpAutor = dfe::taEmpresaEmitente;
    QString verAplic;
    QString chNFeRef;
    rtl::TDateTime dhEmi = 0;
    dfe::TdfeTipoNFe tpNF = dfe::tnEntrada;
    QString IE;
    TDestinatarioEvento dest;
    rtl::Currency vNF{}, vICMS{}, vST{};
    std::vector<TitemPedidoCollectionItem> itemPedido;
    QString idPedidoCancelado;

private:
    QString FxCondUso;
};

class TInfEvento {
public:
    QString id;
    // The stored value, or the state code at the start of the key when none was stored.
    int cOrgao() const;
    void SetcOrgao(int value) { FcOrgao = value; }
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString CNPJ;
    QString chNFe;
    rtl::TDateTime dhEvento = 0;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;
    QString TipoEvento() const;
    QString DescEvento() const;

private:
    int FcOrgao = 0;
};

class TRetInfEvento {
public:
    QString Id;
    QString NomeArquivo;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chNFe;
    dfe::TdfeTpEvento tpEvento = dfe::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    int cOrgaoAutor = 0;
    rtl::TDateTime dhRegEvento = 0;
    QString nProt;
    QStringList chNFePend;
    QString XML;
};

class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    dfe::TSignature signature;
    TRetInfEvento RetInfEvento;
};

class TEventoNFe {
public:
    TEventoNFe() = default;
    TEventoNFe(const TEventoNFe&) = delete;
    TEventoNFe& operator=(const TEventoNFe&) = delete;

    int idLote = 0;
    std::vector<std::unique_ptr<TInfEventoCollectionItem>> Evento;
    QString Versao;
    dfe::TGerador Gerador;

    TInfEventoCollectionItem& AddEvento();
    // True when the writer recorded no alert; the text is in Gerador.ArquivoFormatoXML.
    bool GerarXML();
};

class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};

class TRetEventoNFe {
public:
    TRetEventoNFe() = default;
    TRetEventoNFe(const TRetEventoNFe&) = delete;
    TRetEventoNFe& operator=(const TRetEventoNFe&) = delete;

    int idLote = 0;
    QString versao;
    dfe::TdfeTipoAmbiente tpAmb = dfe::taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    std::vector<std::unique_ptr<TRetInfEventoCollectionItem>> retEvento;
    TInfEvento InfEvento;
    dfe::TSignature signature;
    QString XML;
    dfe::TLeitor Leitor;

    bool LerXml();
};

// "2024-05-10T14:30:00-03:00": the date-time with the offset of the state at that moment.
QString DataHoraEventoComFuso(rtl::TDateTime dataHora, int cUF);

} // namespace nfe
