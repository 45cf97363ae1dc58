// The CT-e component, its list and its print base.

#include "fiscal/cte_mdfe/RvdCTe.h"

#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/RvdCTeWebServices.h"

#include <QBuffer>
#include <QFile>

namespace dfe {

namespace {

QString ComBarra(QString pasta)
{
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');
    return pasta;
}

// The modal element of a document with the namespace it inherits, for its own schema.
QString ModalComNamespace(const QString& xml, const QString& modal, const QString& ns)
{
    QString g = CteMdfe::GrupoXml(xml, modal);
    if (g.isEmpty()) return g;
    return g.insert(1 + modal.size(), QStringLiteral(" xmlns=\"") + ns + QLatin1Char('"'));
}

} // namespace

// ---- Conhecimento -------------------------------------------------------------------------------

Conhecimento::Conhecimento(TConhecimentos& lista) : FLista(lista)
{
    TRvdCTe& c = lista.RvdCTe();
    FCTe.ide.tpAmb = c.Configuracoes().WebServices().Ambiente() == taProducao ? CteMdfe::TAmbiente::Producao
                                                                              : CteMdfe::TAmbiente::Homologacao;
    if (c.DACTE()) FCTe.ide.tpImp = int(c.DACTE()->TipoDACTE);
}

QString Conhecimento::GerarXML()
{
    if (CteMdfe::ChaveDoId(FCTe.Id).isEmpty()) CteMdfe::CompletaChave(FCTe);
    FXMLOriginal = ComDeclaracao(CteMdfe::GerarXml(FCTe, &Alertas));
    FXMLAssinado.clear();
    return FXMLOriginal;
}

void Conhecimento::Assinar()
{
    TRvdCTe& c = FLista.RvdCTe();
    if (!c.SSL().AntesDeAssinar) c.SSL().ValidarCNPJCertificado(FCTe.emit_.CNPJCPF);
    GerarXML();
    FXMLAssinado = c.AssinarXml(FXMLOriginal, FCTe.ide.mod == 67 ? QStringLiteral("CTeOS") : QStringLiteral("CTe"),
                                QStringLiteral("infCte"));
    FXMLOriginal = FXMLAssinado;
}

void Conhecimento::Validar()
{
    TRvdCTe& c = FLista.RvdCTe();
    const QString& xml = XML();
    const QString titulo = QStringLiteral("Falha na validação dos dados do CT-e: ") + QString::number(FCTe.ide.nCT);
    const bool os = FCTe.ide.mod == 67;
    c.ValidarXml(CteMdfe::GrupoXml(xml, os ? QStringLiteral("CTeOS") : QStringLiteral("CTe")),
                 os ? QStringLiteral("cteOS_v4.00.xsd") : QStringLiteral("cte_v4.00.xsd"), titulo);
    // The document leaves its modal unchecked: the modal has a schema of its own.
    static const char* const kModais[][2] = {{"rodo", "cteModalRodoviario_v4.00.xsd"},
                                             {"aereo", "cteModalAereo_v4.00.xsd"},
                                             {"aquav", "cteModalAquaviario_v4.00.xsd"},
                                             {"ferrov", "cteModalFerroviario_v4.00.xsd"},
                                             {"duto", "cteModalDutoviario_v4.00.xsd"},
                                             {"multimodal", "cteMultiModal_v4.00.xsd"}};
    for (const auto& m : kModais) {
        const QString grupo = ModalComNamespace(xml, QLatin1String(m[0]), CteMdfe::kNsCte);
        if (!grupo.isEmpty()) c.ValidarXml(grupo, QLatin1String(m[1]), titulo);
    }
}

bool Conhecimento::LerXML(const QString& xml)
{
    if (!CteMdfe::LerXml(xml, FCTe)) return false;
    FXMLOriginal = ComDeclaracao(xml);
    FXMLAssinado = XmlHasSignature(FXMLOriginal) ? FXMLOriginal : QString();
    return true;
}

QString Conhecimento::GravarXML(const QString& nome, const QString& pasta)
{
    if (FXMLOriginal.isEmpty()) GerarXML();
    TRvdCTe& c = FLista.RvdCTe();
    const QString arquivo = nome.isEmpty() ? NumID() + QStringLiteral("-cte.xml") : nome;
    NomeArq = c.SalvarEm(pasta.isEmpty() ? c.PathCTe : pasta, arquivo, XML());
    return NomeArq;
}

void Conhecimento::Imprimir()
{
    TRvdCTe& c = FLista.RvdCTe();
    if (!c.DACTE()) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    c.DACTE()->ImprimirDACTE(&FCTe);
}

void Conhecimento::SendEmail(const QString& para, const QString& assunto, const QStringList* linhas, bool EnviaPDF,
                             const QStringList* cc, const QStringList* anexos, const QStringList* replyTo)
{
    TRvdCTe& c = FLista.RvdCTe();
    if (!c.MAIL()) throw ERvdCTeException(QStringLiteral("Componente RERuZuze não associado"));
    QStringList arquivos;
    if (EnviaPDF && c.DACTE()) {
        TRvdCTeDACTEClass& d = *c.DACTE();
        d.ImprimirDACTEPDF(&FCTe);
        arquivos << ComBarra(d.PathPDF()) + NumID() + QStringLiteral("-cte.pdf");
    }
    if (anexos) arquivos << *anexos;
    if (FXMLOriginal.isEmpty()) GerarXML();
    QBuffer xml;
    xml.setData(XML().toUtf8());
    xml.open(QIODevice::ReadOnly);
    c.SetStatus(stCTeEmail);
    try {
        c.EnviarEmail(para, assunto, linhas, cc, &arquivos, &xml, NumID() + QStringLiteral("-cte.xml"), replyTo);
    } catch (...) {
        c.SetStatus(stCTeIdle);
        throw;
    }
    c.SetStatus(stCTeIdle);
}

// ---- TConhecimentos -----------------------------------------------------------------------------

Conhecimento& TConhecimentos::Add()
{
    FItens.push_back(std::make_unique<Conhecimento>(*this));
    return *FItens.back();
}

bool TConhecimentos::LoadFromFile(const QString& caminho, bool gerarXml)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ERvdCTeException(QStringLiteral("Não foi possível ler o arquivo: ") + caminho);
    if (f.size() > CteMdfe::kMaxXml) throw ERvdCTeException(QStringLiteral("Arquivo grande demais: ") + caminho);
    const int antes = Count();
    LoadFromString(QString::fromUtf8(f.readAll()), gerarXml);
    for (int i = antes; i < Count(); ++i) ItemAt(i).NomeArq = caminho;
    return true;
}

bool TConhecimentos::LoadFromString(const QString& xml, bool gerarXml)
{
    Conhecimento& c = Add();
    if (!c.LerXML(xml)) {
        FItens.pop_back();
        throw ERvdCTeException(QStringLiteral("Não foi possível ler o CT-e do XML."));
    }
    if (gerarXml) c.GerarXML();
    return true;
}

void TConhecimentos::Assinar()
{
    for (auto& c : FItens) c->Assinar();
}

void TConhecimentos::Validar()
{
    for (auto& c : FItens) c->Validar();
}

void TConhecimentos::Print()
{
    if (!FCTe.DACTE()) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    FCTe.DACTE()->ImprimirDACTE(nullptr);
}

// ---- TRvdCTe ------------------------------------------------------------------------------------

TRvdCTe::TRvdCTe(rvd::TRvdComponent* AOwner)
    : TRvdDocTransporte(AOwner), FConhecimentos(std::make_unique<TConhecimentos>(*this)),
      FEventoCTe(std::make_unique<TEventoCTe>()), FInutCTe(std::make_unique<CteMdfe::TinutCTe>()),
      FWebServices(std::make_unique<TCTeWebServices>(*this))
{
}

TRvdCTe::~TRvdCTe()
{
    SetDACTE(nullptr);
    FWebServices.reset();
    FConhecimentos.reset();
}

void TRvdCTe::SetDACTE(TRvdCTeDACTEClass* value)
{
    if (FDACTE == value) return;
    TRvdCTeDACTEClass* antigo = FDACTE;
    if (antigo) RemoveFreeNotification(antigo);
    FDACTE = value;
    if (antigo && antigo->RvdCTE() == this) antigo->SetRvdCTE(nullptr);
    if (value) {
        FreeNotification(value);
        if (value->RvdCTE() != this) value->SetRvdCTE(this);
    }
}

void TRvdCTe::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDocTransporte::Notification(component, operation);
    if (operation == rvd::opRemove && component == FDACTE) FDACTE = nullptr;
}

void TRvdCTe::PrintEvent()
{
    if (!FDACTE) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    FDACTE->ImprimirEVENTO(nullptr);
}

void TRvdCTe::PrintEventPDF()
{
    if (!FDACTE) throw ERvdCTeException(QStringLiteral("Componente DACTE não associado."));
    FDACTE->ImprimirEVENTOPDF(nullptr);
}

// ---- TRvdCTeDACTEClass --------------------------------------------------------------------------

TRvdCTeDACTEClass::TRvdCTeDACTEClass(rvd::TRvdComponent* AOwner) : TRvdDFeReport(AOwner) {}

TRvdCTeDACTEClass::~TRvdCTeDACTEClass() { SetRvdCTE(nullptr); }

void TRvdCTeDACTEClass::SetRvdCTE(rvd::TRvdComponent* value)
{
    TRvdCTe* novo = dynamic_cast<TRvdCTe*>(value);
    if (value && !novo) throw ERvdCTeException(QStringLiteral("DACTE deve ser do tipo TRvdCTE"));
    if (FRvdCTe == novo) return;
    TRvdCTe* antigo = FRvdCTe;
    if (antigo) RemoveFreeNotification(antigo);
    FRvdCTe = novo;
    if (antigo && antigo->DACTE() == this) antigo->SetDACTE(nullptr);
    if (novo) {
        FreeNotification(novo);
        if (novo->DACTE() != this) novo->SetDACTE(this);
    }
}

void TRvdCTeDACTEClass::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDFeReport::Notification(component, operation);
    if (operation == rvd::opRemove && component == FRvdCTe) FRvdCTe = nullptr;
}

void TRvdCTeDACTEClass::ImprimirDACTE(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirDACTE")); }
void TRvdCTeDACTEClass::ImprimirDACTEPDF(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirDACTEPDF")); }
void TRvdCTeDACTEClass::ImprimirEVENTO(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTO")); }
void TRvdCTeDACTEClass::ImprimirEVENTOPDF(CteMdfe::TCTe*) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF")); }
void TRvdCTeDACTEClass::ImprimirINUTILIZACAO(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAO"));
}
void TRvdCTeDACTEClass::ImprimirINUTILIZACAOPDF(CteMdfe::TCTe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

} // namespace dfe
