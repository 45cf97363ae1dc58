#pragma once
// The RPS writers: one class per layout family on one base, reached through one facade per
// document. The base runs the frame every layout shares (clearing, prefix, options, namespace
// attribute, root, Id, body, closing) from its writer's row; a writer adds its row and its body.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/xml/dfeGerador.h"
#include "fiscal/nfse/model/nfsConversao.h"
#include "fiscal/nfse/writers/ProviderSet.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace nfse {

class TEndereco;
class TNFSe;
class TNFSeW;

// The writer's own options (the generator's are TGeradorOpcoes); no layout writer reads them.
class TNFSeWOpcoes {
public:
    bool AjustarTagNro = true;
    bool NormatizarMunicipios = false;
    TnfseTagAssinatura GerarTagAssinatura = TnfseTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
};

class TNFSeWClass {
public:
    explicit TNFSeWClass(TNFSeW* owner);
    virtual ~TNFSeWClass();
    TNFSeWClass(const TNFSeWClass&) = delete;
    TNFSeWClass& operator=(const TNFSeWClass&) = delete;

    // The digits of InfID.ID and ".xml", once a run has set it.
    virtual QString ObterNomeArquivo();
    // Writes the RPS into Gerador; true when the run raised no alert. The text carries no XML
    // declaration. The plain class and a configuration that is no XML name raise ERvdDFeException.
    virtual bool GerarXml();
    // For the messages.
    virtual QString ClassName() const { return QStringLiteral("TNFSeWClass"); }

    // ' name="value"' with the value escaped for an attribute (characters XML forbids dropped); a
    // clean value keeps its bytes.
    static QString AtributoXml(const QString& nome, const QString& valor);
    // A taker's city for the layouts that write it by name: xMunicipio abroad (9999999), else
    // the name of the IBGE code ("Nome/UF"); empty for a code that is no number, so that no
    // other town is written in its place.
    static QString CidadeTomador(const TEndereco& e);

    dfe::TGerador Gerador;
    TNFSeWOpcoes Opcoes;
    TNFSe* NFSe = nullptr;

    // The settings, filled by the caller before every run from the provider's configuration.
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString Atributo; // built by the run
    QString Prefixo3;
    QString Prefixo4;
    QString Identificador; // name of the Id attribute
    QString NameSpace;
    TVersaoNFSe VersaoNFSe = TVersaoNFSe::ve100;
    QString DefTipos;
    QString ServicoEnviar;
    QString QuebradeLinha = QStringLiteral(";");
    QString VersaoDados = QStringLiteral("1.0");
    dfe::TdfeTipoAmbiente Ambiente = dfe::taProducao;
    // WebFisco's homologation logins, settings of the installation: the first for a provider
    // outside the Simples Nacional, the second for one inside it.
    struct TCredencialTeste {
        QString Usuario, Senha, Cnpj;
    };
    TCredencialTeste CredenciaisTesteWebFisco[2];

protected:
    // The InfID.ID rules of the layouts.
    enum class TRegraID {
        NaoDefine,
        DigitosNumeroSerie, // digits of the RPS number, then its series
        NumeroRps,          // the RPS number as it is
        NumeroNFSe,         // the document's NFS-e number
        Ultimos15,          // the last 15 of fifteen "0", the digits of the number and the series
    };
    enum class TDefTipos { Nunca, Sempre, PorProvedor };
    // One writer's row of the frame.
    struct TMoldura {
        bool DefinePrefixo = true;     // the generator prefix is Prefixo4 for the run
        QChar SeparadorDecimal;        // set for the run when given
        bool SuprimirDecimais = false; // for the run only, restored at its end
        TDefTipos DefTiposDeServicoEnviar = TDefTipos::Nunca;
        bool AtributoNamespace = false; // builds Atributo
        QString Raiz;                   // root element of the frame; none when empty
        bool RaizComAtributo = false;   // Atributo after the root's name
        bool RaizPrefixada = false;     // the root takes the generator prefix
        TRegraID RegraID = TRegraID::NaoDefine;
        bool AjustarRegistros = true;
        bool ExigeIdentificador = false; // the root needs the Id attribute's name
    };

    // The row of both ABRASF versions: the root Rps with the namespace attribute (the service
    // schema's by provider) and the Id of the RPS number's digits and its series.
    static const TMoldura& MolduraRpsAbrasf();
    // The writer's row; none for the plain class, which writes nothing.
    virtual const TMoldura* Moldura() const { return nullptr; }
    // Options decided by provider, beyond what the row sets.
    virtual void AplicarOpcoes() {}
    // Where the row says PorProvedor.
    virtual bool DefTiposPorProvedor() const { return false; }
    // Provider exceptions to the namespace attribute, once it is built.
    virtual void AjustarAtributo() {}
    // False where the provider takes the plain root although the row puts Atributo after it.
    virtual bool AtributoNaRaiz() const { return true; }
    // The Id attribute: the row's rule unless the writer has provider exceptions.
    virtual void DefinirID();
    // The document's body, between the root and its closing.
    virtual void GerarCorpo() {}

    // Atributo from NameSpace, the schema file (DefTipos, or ServicoEnviar where the row says so)
    // and Prefixo4.
    void GerarAtributoNamespace(QString tipos);

    TNFSeW* Owner() const { return FOwner; }

    // The element helpers of the layouts that decide by provider list.
    bool Em(const TnfseProvedores& provedores) const { return provedores.Contem(Provedor); }
    // Amounts of two decimals go rounded to the cent, halves away from zero, as the money is.
    static double Reais(rtl::Currency c);
    // One prefixed element; the texts of the alerts are UTF-8.
    void Campo(dfe::TdfeTipoCampo tipo, const char* id, const char* tag, int min, int max, int ocorrencias,
               const QVariant& valor, const char* descricao);
    void Grupo(const char* tag);
    // Cpf for up to 11 digits, else Cnpj, in a CpfCnpj group.
    void GerarCpfCnpj(const char* id, const QString& digitos);
    // The groups the ABRASF layouts share: the replaced RPS (when it has a number) and the
    // construction work (when it has a code).
    void GerarRpsSubstituido();
    void GerarConstrucaoCivil();

private:
    // Prefixes and the Id attribute's name go into tag names as they are.
    void ChecarConfiguracao(const TMoldura& m) const;

    TNFSeW* FOwner;
};

// The writer of a layout (nfsNFSeWEscritores.cpp, beside the writers); the plain class for a layout
// without one.
std::unique_ptr<TNFSeWClass> CriaEscritor(TLayOutXML layout, TNFSeW* owner);

// The writer of one document: its current layout and that layout's writer.
class TNFSeW {
public:
    explicit TNFSeW(TNFSe* nfse);
    ~TNFSeW();
    TNFSeW(const TNFSeW&) = delete;
    TNFSeW& operator=(const TNFSeW&) = delete;

    TLayOutXML LayOutXML() const { return FLayOutXML; }
    // Another layout replaces the writer (its settings start over); the same one keeps it.
    void SetLayOutXML(TLayOutXML layout);
    TNFSeWClass& NFSeWClass() const { return *FNFSeWClass; }
    TNFSe* NFSe() const { return FNFSe; }

    bool GerarXml() { return FNFSeWClass->GerarXml(); }

private:
    TNFSe* FNFSe;
    TLayOutXML FLayOutXML = TLayOutXML::loNone;
    std::unique_ptr<TNFSeWClass> FNFSeWClass;
};

} // namespace nfse
