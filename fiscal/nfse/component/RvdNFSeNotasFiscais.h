#pragma once
// The RPS and NFS-e an NFS-e component works on: each item owns its document model with its
// writer and reader, keeps the unsigned and signed XML and its file names, and writes, signs,
// saves, prints and mails itself; the list signs and validates the batch built from them and
// loads documents from files and texts.
//
// The copies saved to disk carry no secret: the issuer's web password, secret phrase and access
// key and the document's own password and access key become "***" there (the text sent is not
// touched), and the files are readable by their owner only.

#include "fiscal/nfse/RvdNFSeBase.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QIODevice;

namespace nfse {

class TNFSeW;
class TNFSeR;
class TNotasFiscais;

class NotaFiscal {
public:
    explicit NotaFiscal(TNotasFiscais& Collection);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    TNFSe& NFSe() const { return *FNFSe; }
    TNFSeW& NFSeW() const { return *FNFSeW; }
    TNFSeR& NFSeR() const { return *FNFSeR; }

    // The XML of the issued NFS-e as rebuilt from the provider's answer.
    QString NFSeXml;
    const QString& SignedXml() const { return FSignedXml; }
    void SetSignedXml(const QString& value) { FSignedXml = value; }
    const QString& DocumentXml() const { return FDocumentXml; }
    // The signed text follows: the same text when it carries a signature, else empty.
    void SetDocumentXml(const QString& value);
    QString Alerts;
    QString NFSeFileName;
    QString RpsFileName;
    bool Confirmed = false;

    // The RPS XML by the provider's layout writer with the configured settings.
    QString GenerateXml();
    // Writes the RPS as UTF-8, signs it when asked by the provider's placement and saves it when
    // the file settings say so. In production the certificate must be the provider's CNPJ.
    void Sign(bool doSign);
    // The São Paulo layout's RPS signature: the string of RpsSignatureText signed with SHA-1 and
    // RSA by the company's certificate, in Base64, into Assinatura.
    void ComputeRpsSignature();
    // The twelve pieces of that signature, joined.
    QString RpsSignatureText() const;
    // The signature's empty elements in self-closing form.
    static QString NormalizeSignature(const QString& xml);
    // The element the provider's RPS signature is placed in and the element it signs.
    void SignatureElements(QString& docElement, QString& infElement) const;
    // Reads a document text into NFSe with the configured provider.
    void LoadXml(const QString& xml);
    // Saves the signed text when there is one, else the document's text.
    bool SaveXml(const QString& fileName = QString(), const QString& folder = QString());
    bool SaveToStream(QIODevice& stream);
    // The XML as key + "-nfse.xml", with the PDF when asked and a print component is linked; the
    // PDF is deleted afterwards unless kept, also when sending failed.
    void SendEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem = nullptr,
                   bool EnviaPDF = true, const QStringList* sCC = nullptr, const QStringList* Anexos = nullptr,
                   const QStringList* sReplyTo = nullptr, bool ManterPDFSalvo = false);
    void Print();
    bool IsConfirmed() const { return Confirmed; }
    QString FullFileName(const QString& fileName = QString(), const QString& folder = QString());
    QString DefaultRpsFileName();
    QString DefaultFilePath();

private:
    TNotasFiscais& FColecao;
    TRvdNFSeBase& FNFSeComp;
    std::unique_ptr<TNFSe> FNFSe;
    std::unique_ptr<TNFSeW> FNFSeW;
    std::unique_ptr<TNFSeR> FNFSeR;
    QString FDocumentXml;
    QString FSignedXml;
};

class TNotasFiscais {
public:
    // AOwner must be an NFS-e component.
    explicit TNotasFiscais(rvd::TRvdComponent* AOwner);
    ~TNotasFiscais();
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TRvdNFSeBase& RvdNFSe() const { return *FRvdNFSe; }
    TConfiguracoesNFSe& Configuracoes() const { return FRvdNFSe->Configuracoes(); }

    NotaFiscal& AddItem();
    NotaFiscal& ItemAt(int Index) const { return *FItens.at(size_t(Index)); }
    int Count() const { return int(FItens.size()); }
    void Clear() { FItens.clear(); }
    std::vector<std::unique_ptr<NotaFiscal>>::const_iterator begin() const { return FItens.begin(); }
    std::vector<std::unique_ptr<NotaFiscal>>::const_iterator end() const { return FItens.end(); }

    bool Transaction = false;
    QString BatchNumber;
    QString BatchXml;
    QString SignedBatchXml;
    QString ValidationError;
    QString FullValidationError;
    QString Alerts;

    // Every item writes and signs its RPS (the São Paulo signature first where the layout has it).
    void SignAll(bool doSign);
    // The batch as UTF-8, signed when asked; both texts are kept.
    QString SignBatch(const QString& xml, const QString& docElement, const QString& infElement, bool doSign,
                      const QString& signatureNode = QString(), const QString& selectionNamespaces = QString(),
                      const QString& idSignature = QString());
    // Each RPS signature of a request signed again where the RPS stands in it: the RPS keeps the
    // namespaces its place in the request gives it, which its own document did not have, and
    // names its signed element by its Id (`loteElement`, the batch's, gets one when an RPS needs
    // one and it has none). Unchanged where there is no signature or no XML.
    QString SignRpsInPlace(const QString& xml, const QString& loteElement);
    // The same for any other request text; nothing is kept.
    QString SignXml(const QString& xml, const QString& docElement, const QString& infElement, bool doSign,
                    const QString& signatureNode = QString(), const QString& selectionNamespaces = QString(),
                    const QString& idSignature = QString());
    // Raises "Falha na validação dos dados do lote: " + BatchNumber, with the validator's message
    // when ExibirErroSchema is on.
    void ValidateBatch(const QString& xml, const QString& schemaFile);
    void CheckDANFSE() const;
    void PrintPdf();
    // True when this call added a document. A file above 16 MB is refused unread, and a file that
    // yields no document raises.
    bool LoadFromFile(const QString& fileName, bool generateXml = true);
    // True when this call added a document; the text is cut at the documents' closing tags.
    bool LoadFromString(const QString& xml, bool generateXml = true);

    // The saved copy of an XML text, secrets replaced.
    QString MaskSecrets(const QString& xml, const TNFSe* nfse = nullptr) const;
    // Writes a copy for disk with the owner's Gravar, masked, readable by its owner only.
    bool SaveMasked(const QString& fileName, const QString& xml, const TNFSe* nfse = nullptr) const;

private:
    QByteArray Signed(const QString& utf8Xml, const QString& docElement, const QString& infElement,
                      const QString& signatureNode, const QString& selectionNamespaces, const QString& idSignature);

    TRvdNFSeBase* FRvdNFSe;
    std::vector<std::unique_ptr<NotaFiscal>> FItens;
    QByteArray FSignedBatchUtf8; // SignedBatchXml as UTF-8
};

// A file-name part taken from a document or an answer (key, number, series, protocol): the
// characters other than letters, digits, "_" and "-" become "_"; an empty part raises
// "ID Inválido. Impossível Salvar XML".
QString SafeFileNamePart(const QString& part);

// The text with a UTF-8 declaration in place of any other.
QString XmlAsUtf8(const QString& xml);

} // namespace nfse
