#pragma once
// What the CT-e and MDF-e components share: the component base over the fiscal document base
// (status, errors, the event and schema folders) and one document of their lists, which keeps
// its model and XML texts and writes, signs, validates, saves and reads itself.

#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/cte_mdfe/CteMdfeXml.h"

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

private:
    int FStatus = 0;
};

// The text of a document with a UTF-8 declaration.
QString ComDeclaracao(const QString& xml);
QString SemDeclaracao(const QString& xml);

} // namespace dfe
