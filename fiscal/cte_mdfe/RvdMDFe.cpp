// The MDF-e component, its list and its print base.

#include "fiscal/cte_mdfe/RvdMDFe.h"

#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"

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

} // namespace

// ---- Manifesto ----------------------------------------------------------------------------------

Manifesto::Manifesto(TManifestos& lista) : FLista(lista)
{
    TRvdMDFe& m = lista.RvdMDFe();
    FMDFe.ide.tpAmb = m.Configuracoes().WebServices().Ambiente() == taProducao ? CteMdfe::TAmbiente::Producao
                                                                               : CteMdfe::TAmbiente::Homologacao;
}

QString Manifesto::GerarXML()
{
    if (CteMdfe::ChaveDoId(FMDFe.Id).isEmpty()) CteMdfe::CompletaChave(FMDFe);
    FXMLOriginal = ComDeclaracao(CteMdfe::GerarXml(FMDFe, &Alertas));
    FXMLAssinado.clear();
    return FXMLOriginal;
}

void Manifesto::Assinar()
{
    TRvdMDFe& m = FLista.RvdMDFe();
    if (!m.SSL().AntesDeAssinar) m.SSL().ValidarCNPJCertificado(FMDFe.emit_.CNPJCPF);
    GerarXML();
    FXMLAssinado = m.AssinarXml(FXMLOriginal, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
    FXMLOriginal = FXMLAssinado;
}

void Manifesto::Validar()
{
    TRvdMDFe& m = FLista.RvdMDFe();
    const QString& xml = XML();
    const QString titulo = QStringLiteral("Falha na validação dos dados do MDF-e: ") + QString::number(FMDFe.ide.nMDF);
    m.ValidarXml(CteMdfe::GrupoXml(xml, QStringLiteral("MDFe")), QStringLiteral("mdfe_v3.00.xsd"), titulo);
    // The manifest leaves its modal unchecked: the modal has a schema of its own.
    for (const auto& [tag, schema] : {std::pair{"rodo", "mdfeModalRodoviario_v3.00.xsd"}, std::pair{"aquav", "mdfeModalAquaviario_v3.00.xsd"}}) {
        QString modal = CteMdfe::GrupoXml(CteMdfe::GrupoXml(xml, QStringLiteral("infModal")), QLatin1String(tag));
        if (modal.isEmpty()) continue;
        modal.insert(1 + int(qstrlen(tag)), QStringLiteral(" xmlns=\"") + CteMdfe::kNsMdfe + QLatin1Char('"'));
        m.ValidarXml(modal, QLatin1String(schema), titulo);
    }
}

bool Manifesto::LerXML(const QString& xml)
{
    if (!CteMdfe::LerXml(xml, FMDFe)) return false;
    FXMLOriginal = ComDeclaracao(xml);
    FXMLAssinado = XmlHasSignature(FXMLOriginal) ? FXMLOriginal : QString();
    return true;
}

QString Manifesto::GravarXML(const QString& nome, const QString& pasta)
{
    if (FXMLOriginal.isEmpty()) GerarXML();
    TRvdMDFe& m = FLista.RvdMDFe();
    const QString arquivo = nome.isEmpty() ? NumID() + QStringLiteral("-mdfe.xml") : nome;
    NomeArq = m.SalvarEm(pasta.isEmpty() ? m.PathMDFe : pasta, arquivo, XML());
    return NomeArq;
}

void Manifesto::Imprimir()
{
    TRvdMDFe& m = FLista.RvdMDFe();
    if (!m.DAMDFE()) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    m.DAMDFE()->ImprimirDAMDFe(&FMDFe);
}

void Manifesto::SendEmail(const QString& para, const QString& assunto, const QStringList* linhas, bool EnviaPDF,
                          const QStringList* cc, const QStringList* anexos, const QStringList* replyTo)
{
    TRvdMDFe& m = FLista.RvdMDFe();
    if (!m.MAIL()) throw ERvdCTeException(QStringLiteral("Componente RERuZuze não associado"));
    QStringList arquivos;
    if (EnviaPDF && m.DAMDFE()) {
        TRvdMDFeDAMDFeClass& d = *m.DAMDFE();
        d.ImprimirDAMDFePDF(&FMDFe);
        arquivos << ComBarra(d.PathPDF()) + NumID() + QStringLiteral("-mdfe.pdf");
    }
    if (anexos) arquivos << *anexos;
    if (FXMLOriginal.isEmpty()) GerarXML();
    QBuffer xml;
    xml.setData(XML().toUtf8());
    xml.open(QIODevice::ReadOnly);
    m.SetStatus(stMDFeEmail);
    try {
        m.EnviarEmail(para, assunto, linhas, cc, &arquivos, &xml, NumID() + QStringLiteral("-mdfe.xml"), replyTo);
    } catch (...) {
        m.SetStatus(stMDFeIdle);
        throw;
    }
    m.SetStatus(stMDFeIdle);
}

// ---- TManifestos --------------------------------------------------------------------------------

Manifesto& TManifestos::Add()
{
    FItens.push_back(std::make_unique<Manifesto>(*this));
    return *FItens.back();
}

bool TManifestos::LoadFromFile(const QString& caminho, bool gerarXml)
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

bool TManifestos::LoadFromString(const QString& xml, bool gerarXml)
{
    Manifesto& m = Add();
    if (!m.LerXML(xml)) {
        FItens.pop_back();
        throw ERvdCTeException(QStringLiteral("Não foi possível ler o MDF-e do XML."));
    }
    if (gerarXml) m.GerarXML();
    return true;
}

void TManifestos::Assinar()
{
    for (auto& m : FItens) m->Assinar();
}

void TManifestos::Validar()
{
    for (auto& m : FItens) m->Validar();
}

void TManifestos::Print()
{
    if (!FMDFe.DAMDFE()) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    FMDFe.DAMDFE()->ImprimirDAMDFe(nullptr);
}

// ---- TRvdMDFe -----------------------------------------------------------------------------------

TRvdMDFe::TRvdMDFe(rvd::TRvdComponent* AOwner)
    : TRvdDocTransporte(AOwner), FManifestos(std::make_unique<TManifestos>(*this)),
      FEventoMDFe(std::make_unique<TEventoMDFe>()),
      FWebServices(std::make_unique<RvdMDFeWebServices::TWebServices>(*this))
{
}

TRvdMDFe::~TRvdMDFe()
{
    SetDAMDFE(nullptr);
    FWebServices.reset();
    FManifestos.reset();
}

void TRvdMDFe::SetDAMDFE(TRvdMDFeDAMDFeClass* value)
{
    if (FDAMDFE == value) return;
    TRvdMDFeDAMDFeClass* antigo = FDAMDFE;
    if (antigo) RemoveFreeNotification(antigo);
    FDAMDFE = value;
    if (antigo && antigo->RvdMDFe() == this) antigo->SetRvdMDFe(nullptr);
    if (value) {
        FreeNotification(value);
        if (value->RvdMDFe() != this) value->SetRvdMDFe(this);
    }
}

void TRvdMDFe::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDocTransporte::Notification(component, operation);
    if (operation == rvd::opRemove && component == FDAMDFE) FDAMDFE = nullptr;
}

void TRvdMDFe::PrintEvent()
{
    if (!FDAMDFE) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    FDAMDFE->ImprimirEVENTO(nullptr);
}

void TRvdMDFe::PrintEventPDF()
{
    if (!FDAMDFE) throw ERvdCTeException(QStringLiteral("Componente DAMDFE não associado."));
    FDAMDFE->ImprimirEVENTOPDF(nullptr);
}

// ---- TRvdMDFeDAMDFeClass ------------------------------------------------------------------------

TRvdMDFeDAMDFeClass::TRvdMDFeDAMDFeClass(rvd::TRvdComponent* AOwner) : TRvdDFeReport(AOwner) {}

TRvdMDFeDAMDFeClass::~TRvdMDFeDAMDFeClass() { SetRvdMDFe(nullptr); }

void TRvdMDFeDAMDFeClass::SetRvdMDFe(rvd::TRvdComponent* value)
{
    TRvdMDFe* novo = dynamic_cast<TRvdMDFe*>(value);
    if (value && !novo) throw ERvdCTeException(QStringLiteral("DAMDFe deve ser do tipo TRvdMDFe"));
    if (FRvdMDFe == novo) return;
    TRvdMDFe* antigo = FRvdMDFe;
    if (antigo) RemoveFreeNotification(antigo);
    FRvdMDFe = novo;
    if (antigo && antigo->DAMDFE() == this) antigo->SetDAMDFE(nullptr);
    if (novo) {
        FreeNotification(novo);
        if (novo->DAMDFE() != this) novo->SetDAMDFE(this);
    }
}

void TRvdMDFeDAMDFeClass::Notification(rvd::TRvdComponent* component, rvd::TOperation operation)
{
    TRvdDFeReport::Notification(component, operation);
    if (operation == rvd::opRemove && component == FRvdMDFe) FRvdMDFe = nullptr;
}

void TRvdMDFeDAMDFeClass::ImprimirDAMDFe(CteMdfe::TMDFe*) { throw ERvdCTeException(QStringLiteral("ImprimirDAMDFe")); }
void TRvdMDFeDAMDFeClass::ImprimirDAMDFePDF(CteMdfe::TMDFe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirDAMDFePDF"));
}
void TRvdMDFeDAMDFeClass::ImprimirEVENTO(CteMdfe::TMDFe*) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTO")); }
void TRvdMDFeDAMDFeClass::ImprimirEVENTOPDF(CteMdfe::TMDFe*)
{
    throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF"));
}

} // namespace dfe
