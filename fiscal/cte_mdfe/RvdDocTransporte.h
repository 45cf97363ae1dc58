#pragma once
// What the CT-e and MDF-e components share: the component base over the fiscal document base
// (status, errors, the event and schema folders), one document of their lists, which keeps its
// model and XML texts and writes, signs, saves, reads and mails itself, and the list.

#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeSignature.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace dfe {

class ERvdCTeException : public ERvdDFeException {
public:
    using ERvdDFeException::ERvdDFeException;
};

class TRvdDocTransporte : public TRvdDFe {
public:
    explicit TRvdDocTransporte(rvd::TRvdComponent* AOwner);

    // The folders of the documents, voidings and events; empty: the saving folder.
    QString PathInu, PathEvento;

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

private:
    int FStatus = 0;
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

// One document of a CT-e or MDF-e list over its model (CteMdfe::TCTe or TMDFe): the texts of its
// XML and what writing, reading, signing, saving and mailing them do alike for both.
template <class TModelo> class TDocTransporteItem {
public:
    TDocTransporteItem(const TDocTransporteItem&) = delete;
    TDocTransporteItem& operator=(const TDocTransporteItem&) = delete;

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

    const QString& XMLOriginal() const { return FXMLOriginal; }
    const QString& XMLAssinado() const { return FXMLAssinado; }
    // The signed text when there is one, else the unsigned one.
    const QString& XML() const { return FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado; }
    QString NomeArq;    // the XML file saved or loaded for this document
    QString CaminhoPDF; // the PDF last written for it
    QStringList Alertas;

protected:
    TDocTransporteItem() = default;
    ~TDocTransporteItem() = default;

    void AssinarCom(TRvdDocTransporte& c, const QString& docElement, const QString& infElement)
    {
        if (!c.SSL().AntesDeAssinar) c.SSL().ValidarCNPJCertificado(FModelo.emit_.CNPJCPF);
        GerarXML();
        FXMLAssinado = c.AssinarXml(FXMLOriginal, docElement, infElement);
        FXMLOriginal = FXMLAssinado;
    }
    // Key + "-" + sufixo + ".xml" in the component's folder unless a name or folder is given.
    QString GravarEm(TRvdDocTransporte& c, const QString& nome, const QString& pasta, const QString& pastaPadrao,
                     const QString& sufixo)
    {
        if (FXMLOriginal.isEmpty()) GerarXML();
        const QString arquivo = nome.isEmpty() ? NumID() + QLatin1Char('-') + sufixo + QStringLiteral(".xml") : nome;
        NomeArq = c.SalvarEm(pasta.isEmpty() ? pastaPadrao : pasta, arquivo, XML());
        return NomeArq;
    }
    // The XML goes from memory as key + "-" + sufixo + ".xml", after the PDF (with a print
    // component: imprimePdf writes it as key + "-" + sufixo + ".pdf" in its PDF folder) and the
    // attachments; the component shows stEmail while sending, stIdle after.
    void EnviarEmailCom(TRvdDocTransporte& c, const QString& para, const QString& assunto, const QStringList* linhas,
                        const QStringList* cc, const QStringList* anexos, const QStringList* replyTo,
                        TRvdDFeReport* impressao, const std::function<void()>& imprimePdf, const QString& sufixo,
                        int stEmail, int stIdle);

    TModelo FModelo;
    QString FXMLOriginal, FXMLAssinado;
};

// A list of documents (TItem, made with the list) of a CT-e or MDF-e component.
template <class TLista, class TItem> class TDocTransporteLista {
public:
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

protected:
    // naoLido: the message of a text that does not parse.
    explicit TDocTransporteLista(QString naoLido) : FNaoLido(std::move(naoLido)) {}
    ~TDocTransporteLista() = default;

private:
    QString FNaoLido;
    std::vector<std::unique_ptr<TItem>> FItens;
};

} // namespace dfe
