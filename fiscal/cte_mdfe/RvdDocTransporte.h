#pragma once
// What the CT-e and MDF-e components share: the component base over the fiscal document base
// (status, errors, the event and schema folders), one document of their lists, which keeps its
// model and XML texts and writes, signs, saves, reads and mails itself, and the list.

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dfe {

class ERvdCTeException : public ERvdDFeException {
public:
    using ERvdDFeException::ERvdDFeException;
};

class TRvdDocTransporte : public TRvdDFe {
public:
    // sufixo: the files' ending before ".xml" and ".pdf"; semImpressao: the fault of a print
    // without the print component; stEmail: the status while mailing (idle is 0).
    TRvdDocTransporte(rvd::TRvdComponent* AOwner, QString sufixo, QString semImpressao, int stEmail);

    // The folders of the documents, voidings and events; empty: the saving folder.
    QString PathInu, PathEvento;

    // The documents' folder (PathCTe, PathMDFe); empty: the saving folder.
    virtual QString PastaDocumentos() const = 0;
    const QString& Sufixo() const { return FSufixo; }
    const QString& SemImpressao() const { return FSemImpressao; }
    int StatusEmail() const { return FStEmail; }

    int StatusCodigo() const { return FStatus; }
    // Logs "ERRO: " and the message, then raises ERvdCTeException unless the log handler took it.
    void GerarException(const QString& Msg);
    // The schema file of a message in the schema folder; the name alone when the folder lacks it
    // (the validation then names the missing file).
    QString ArquivoSchema(const QString& nome) const;
    // Saves a text into a folder (created when missing); the full name.
    QString SalvarEm(const QString& pasta, const QString& nome, const QString& xml);
    // Signs the element infElement (with its Id) of the document docElement.
    QString AssinarXml(const QString& xml, const QString& docElement, const QString& infElement);
    // Raises with the validator's message when the text fails the schema (or the schema is missing).
    void ValidarXml(const QString& xml, const QString& schema, const QString& titulo);
    // The status of the running call; OnStatusChange runs when it changes.
    void MudaStatus(int status);
    // The status of the key (after emptying the list), or of each document of the list; toma puts
    // the answer's protocol into the document. nenhum: the fault of neither list nor key.
    template <class TLista, class TConsulta, class TToma>
    bool ConsultarProtocolo(TLista& lista, TConsulta& consulta, const QString& chave, const QString& nenhum, TToma toma)
    {
        if (lista.Count() == 0 && chave.isEmpty()) {
            GerarException(nenhum);
            return false;
        }
        if (!chave.isEmpty()) {
            lista.Clear();
            consulta.Chave = chave;
            return consulta.Executar();
        }
        bool ok = true;
        for (int i = 0; i < lista.Count(); ++i) {
            auto& doc = lista.ItemAt(i);
            consulta.Chave = doc.NumID();
            ok = consulta.Executar() && ok;
            toma(doc, consulta);
        }
        return ok;
    }

    // Sends the batch of events (1 to maximo) through envio, one call each, after completa has
    // completed each event's information (false: stop, its fault raised).
    template <class TEventos, class TEnvio, class TCompleta>
    bool EnviarEventos(TEventos& eventos, int maximo, TEnvio& envio, TCompleta completa)
    {
        if (eventos.Count() == 0) {
            GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
            return false;
        }
        if (eventos.Count() > maximo) {
            GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de ") +
                           QString::number(maximo) + QStringLiteral(") excedido. Quantidade atual: ") +
                           QString::number(eventos.Count()));
            return false;
        }
        for (int k = 0; k < eventos.Count(); ++k)
            if (!completa(eventos.ItemAt(k).infEvento)) return false;
        for (int k = 0; k < eventos.Count(); ++k) {
            envio.Evento = &eventos.ItemAt(k);
            const bool ok = envio.Executar();
            envio.Evento = nullptr;
            if (!ok) {
                GerarException(envio.Msg);
                return false;
            }
        }
        return true;
    }
    // An event's sequence (1 when none) and environment and, with documents loaded, from the one of
    // its key (chave; without one, the first): the key, the CNPJ and, for a kind that names the
    // document's protocol (comProtocolo), that protocol, consulted by key when the document lacks
    // it (protocoloDe reads it). semDocumento: the fault's start when no document has the key.
    template <class TLista, class TInfEvento, class TConsulta, class TProtocoloDe>
    bool CompletarEvento(TLista& lista, TInfEvento& e, QString& chave, bool comProtocolo, TConsulta& consulta,
                         const QString& semDocumento, TProtocoloDe protocoloDe)
    {
        if (e.nSeqEvento == 0) e.nSeqEvento = 1;
        e.tpAmb = AmbienteModelo();
        if (lista.Count() == 0) return true;
        chave = CteMdfe::Digitos(chave);
        decltype(&lista.ItemAt(0)) doc = nullptr;
        if (!chave.isEmpty()) {
            for (int i = 0; i < lista.Count() && !doc; ++i)
                if (lista.ItemAt(i).NumID() == chave) doc = &lista.ItemAt(i);
            if (!doc) {
                GerarException(semDocumento + chave + QStringLiteral("] carregado"));
                return false;
            }
        } else doc = &lista.ItemAt(0);
        if (e.CNPJ.trimmed().isEmpty()) e.CNPJ = doc->Modelo().emit_.CNPJCPF;
        if (chave.isEmpty()) chave = doc->NumID();
        if (comProtocolo && e.detEvento.nProt.trimmed().isEmpty()) {
            QString protocolo = protocoloDe(*doc).trimmed();
            if (protocolo.isEmpty()) {
                consulta.Chave = chave;
                if (!consulta.Executar()) GerarException(consulta.Msg);
                protocolo = consulta.Protocolo;
            }
            e.detEvento.nProt = protocolo;
        }
        return true;
    }
    // The models' environment of the configuration.
    CteMdfe::TAmbiente AmbienteModelo() const
    {
        return Configuracoes().WebServices().Ambiente() == taProducao ? CteMdfe::TAmbiente::Producao
                                                                      : CteMdfe::TAmbiente::Homologacao;
    }

private:
    int FStatus = 0;
    QString FSufixo, FSemImpressao;
    int FStEmail;
};

// The link of a component and its print component, kept on both sides: eu's field takes novo,
// the side it leaves is unlinked and the new side linked back (volta reads the other side's link;
// liga sets it to eu or, with false, clears it); each side is told when the other goes away.
template <class TEu, class TOutro, class TVolta, class TLiga>
void LigaDoisLados(TEu* eu, TOutro*& campo, TOutro* novo, TVolta volta, TLiga liga)
{
    if (campo == novo) return;
    TOutro* antigo = campo;
    if (antigo) eu->RemoveFreeNotification(antigo);
    campo = novo;
    if (antigo && volta(*antigo) == eu) liga(*antigo, false);
    if (novo) {
        eu->FreeNotification(novo);
        if (volta(*novo) != eu) liga(*novo, true);
    }
}

// The text of a document with a UTF-8 declaration.
QString ComDeclaracao(const QString& xml);
QString SemDeclaracao(const QString& xml);
// A folder with its closing separator, unless empty.
QString ComBarra(QString pasta);

// A component linked both ways with its print component (TImpressao, a TDocTransporteImpressao
// of it), which prints its documents and events.
template <class TImpressao> class TDocTransporteComImpressao : public TRvdDocTransporte {
public:
    using TRvdDocTransporte::TRvdDocTransporte;

    TImpressao* Impressao() const { return FImpressao; }
    // The print component; raises SemImpressao() without one.
    TImpressao& ImpressaoLigada() const
    {
        if (!FImpressao) throw ERvdCTeException(SemImpressao());
        return *FImpressao;
    }
    // Two-way: the print component points back; cleared when either side goes away.
    void LigaImpressao(TImpressao* value)
    {
        LigaDoisLados(
            this, FImpressao, value, [](TImpressao& d) { return d.Componente(); },
            [this](TImpressao& d, bool liga) { d.LigaComponente(liga ? this : nullptr); });
    }

    void PrintEvent() { ImpressaoLigada().ImprimirEVENTO(nullptr); }
    // The event's print to its PDF under the print component's folder.
    void PrintEventPDF() { ImpressaoLigada().ImprimirEVENTOPDF(nullptr); }

protected:
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override
    {
        TRvdDocTransporte::Notification(component, operation);
        if (operation == rvd::opRemove && component == FImpressao) FImpressao = nullptr;
    }

private:
    TImpressao* FImpressao = nullptr;
};

// The base of a component's print components (TComponente: a TDocTransporteComImpressao of the
// model TModelo): the link back, and the prints of a layout, each raising its name until the
// layout gives it.
template <class TComponente, class TModelo> class TDocTransporteImpressao : public TRvdDFeReport {
public:
    TComponente* Componente() const { return FComponente; }
    // Anything but a TComponente raises the fault given at construction.
    void LigaComponente(rvd::TRvdComponent* value)
    {
        TComponente* novo = dynamic_cast<TComponente*>(value);
        if (value && !novo) throw ERvdCTeException(FErroTipo);
        LigaDoisLados(
            this, FComponente, novo, [](TComponente& c) { return c.Impressao(); },
            [this](TComponente& c, bool liga) {
                c.LigaImpressao(liga ? static_cast<decltype(c.Impressao())>(this) : nullptr);
            });
    }

    QString Protocolo;
    bool Cancelada = false;

    // The document's print of the layout (the DACTE, the DAMDFE) and its PDF.
    virtual void ImprimirDocumento(TModelo* modelo) = 0;
    virtual void ImprimirDocumentoPDF(TModelo* modelo) = 0;
    virtual void ImprimirEVENTO(TModelo* = nullptr) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTO")); }
    virtual void ImprimirEVENTOPDF(TModelo* = nullptr) { throw ERvdCTeException(QStringLiteral("ImprimirEVENTOPDF")); }

protected:
    // erroTipo: the fault of a link to another kind of component.
    TDocTransporteImpressao(rvd::TRvdComponent* AOwner, QString erroTipo)
        : TRvdDFeReport(AOwner), FErroTipo(std::move(erroTipo))
    {
    }
    void Notification(rvd::TRvdComponent* component, rvd::TOperation operation) override
    {
        TRvdDFeReport::Notification(component, operation);
        if (operation == rvd::opRemove && component == FComponente) FComponente = nullptr;
    }

private:
    TComponente* FComponente = nullptr;
    QString FErroTipo;
};

// One document of a CT-e or MDF-e list over its model (CteMdfe::TCTe or TMDFe) and its component
// (a TDocTransporteComImpressao): the texts of its XML and what writing, reading, signing,
// saving, printing and mailing them do alike for both.
template <class TModelo, class TComponente> class TDocTransporteItem {
public:
    TDocTransporteItem(const TDocTransporteItem&) = delete;
    TDocTransporteItem& operator=(const TDocTransporteItem&) = delete;

    const TModelo& Modelo() const { return FModelo; }
    // The 44 digits of the Id.
    QString NumID() const { return CteMdfe::ChaveDoId(FModelo.Id); }

    // Fills the key when missing and writes the unsigned XML.
    QString GerarXML()
    {
        if (CteMdfe::ChaveDoId(FModelo.Id).isEmpty()) CteMdfe::CompletaChave(FModelo);
        FXMLOriginal = ComDeclaracao(CteMdfe::GerarXml(FModelo, &Alertas));
        FXMLAssinado.clear();
        return FXMLOriginal;
    }
    bool LerXML(const QString& xml)
    {
        if (!CteMdfe::LerXml(xml, FModelo)) return false;
        FXMLOriginal = ComDeclaracao(xml);
        FXMLAssinado = XmlHasSignature(FXMLOriginal) ? FXMLOriginal : QString();
        return true;
    }

    void Assinar()
    {
        if (!FDono.SSL().AntesDeAssinar) FDono.SSL().ValidarCNPJCertificado(FModelo.emit_.CNPJCPF);
        GerarXML();
        FXMLAssinado = FDono.AssinarXml(FXMLOriginal, CteMdfe::ElementoDoc(FModelo), CteMdfe::ElementoInf(FModelo));
        FXMLOriginal = FXMLAssinado;
    }
    // Key + "-" + the component's ending + ".xml" in its documents' folder unless a name or
    // folder is given; the full name.
    QString GravarXML(const QString& nome = QString(), const QString& pasta = QString())
    {
        if (FXMLOriginal.isEmpty()) GerarXML();
        const QString arquivo =
            nome.isEmpty() ? NumID() + QLatin1Char('-') + FDono.Sufixo() + QStringLiteral(".xml") : nome;
        NomeArq = FDono.SalvarEm(pasta.isEmpty() ? FDono.PastaDocumentos() : pasta, arquivo, XML());
        return NomeArq;
    }
    void Imprimir() { FDono.ImpressaoLigada().ImprimirDocumento(&FModelo); }
    // The XML goes from memory as key + "-" + ending + ".xml"; with EnviaPDF and a print
    // component, after its PDF (key + "-" + ending + ".pdf" in its PDF folder), then the
    // attachments. The component shows its mailing status while sending, idle after.
    void SendEmail(const QString& para, const QString& assunto, const QStringList* linhas = nullptr,
                   bool EnviaPDF = true, const QStringList* cc = nullptr, const QStringList* anexos = nullptr,
                   const QStringList* replyTo = nullptr)
    {
        if (!FDono.MAIL()) throw ERvdCTeException(QStringLiteral("Componente RERuZuze não associado"));
        const QString sufixo = QLatin1Char('-') + FDono.Sufixo();
        QStringList arquivos;
        if (auto* impressao = EnviaPDF ? FDono.Impressao() : nullptr) {
            impressao->ImprimirDocumentoPDF(&FModelo);
            arquivos << ComBarra(impressao->PathPDF()) + NumID() + sufixo + QStringLiteral(".pdf");
        }
        if (anexos) arquivos << *anexos;
        if (FXMLOriginal.isEmpty()) GerarXML();
        QBuffer xml;
        xml.setData(XML().toUtf8());
        xml.open(QIODevice::ReadOnly);
        FDono.MudaStatus(FDono.StatusEmail());
        try {
            FDono.EnviarEmail(para, assunto, linhas, cc, &arquivos, &xml, NumID() + sufixo + QStringLiteral(".xml"),
                              replyTo);
        } catch (...) {
            FDono.MudaStatus(0);
            throw;
        }
        FDono.MudaStatus(0);
    }

    const QString& XMLOriginal() const { return FXMLOriginal; }
    const QString& XMLAssinado() const { return FXMLAssinado; }
    // The signed text when there is one, else the unsigned one.
    const QString& XML() const { return FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado; }
    QString NomeArq;    // the XML file saved or loaded for this document
    QString CaminhoPDF; // the PDF last written for it
    QStringList Alertas;

protected:
    // The environment of the component's configuration.
    explicit TDocTransporteItem(TComponente& dono) : FDono(dono) { FModelo.ide.tpAmb = dono.AmbienteModelo(); }
    ~TDocTransporteItem() = default;

    TComponente& FDono;
    TModelo FModelo;
    QString FXMLOriginal, FXMLAssinado;
};

// A list of documents (TItem, made with the list) of a CT-e or MDF-e component (TComponente).
template <class TLista, class TItem, class TComponente> class TDocTransporteLista {
public:
    TComponente& Dono() const { return FDono; }

    TItem& Add()
    {
        FItens.push_back(std::make_unique<TItem>(static_cast<TLista&>(*this)));
        return *FItens.back();
    }
    TItem& ItemAt(int i) const { return *FItens.at(size_t(i)); }
    int Count() const { return int(FItens.size()); }
    void Clear() { FItens.clear(); }

    // Adds the document of the file; raises when it cannot be read or parsed.
    bool LoadFromFile(const QString& caminho, bool gerarXml = false)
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
    bool LoadFromString(const QString& xml, bool gerarXml = false)
    {
        TItem& d = Add();
        if (!d.LerXML(xml)) {
            FItens.pop_back();
            throw ERvdCTeException(FNaoLido);
        }
        if (gerarXml) d.GerarXML();
        return true;
    }
    void Assinar()
    {
        for (auto& d : FItens) d->Assinar();
    }
    void Validar()
    {
        for (auto& d : FItens) d->Validar();
    }
    // Every document through the print component; its fault without one.
    void Print() { FDono.ImpressaoLigada().ImprimirDocumento(nullptr); }

protected:
    // naoLido: the message of a text that does not parse.
    TDocTransporteLista(QString naoLido, TComponente& dono) : FNaoLido(std::move(naoLido)), FDono(dono) {}
    ~TDocTransporteLista() = default;

private:
    QString FNaoLido;
    TComponente& FDono;
    std::vector<std::unique_ptr<TItem>> FItens;
};

} // namespace dfe
