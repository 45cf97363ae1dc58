#pragma once
// The steps the manager's CT-e and MDF-e actions share, for either component's document list:
// loading the row's document, the server copy, the e-mail and the test of a PDF held open.

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "fiscal/issuing/cadNFeCteRules.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace cadNFeTransporte {

// The row's document from this station, else from the database server's share.
template <class Lista> void CarregaDocumento(Lista& lista, const QString& nfeCaminho)
{
    const QString local = cadNFeCte::LocalPath(nfeCaminho);
    lista.Clear();
    if (QFileInfo::exists(win::MapPath(local))) lista.LoadFromFile(win::MapPath(local), false);
    else lista.LoadFromFile(win::MapPath(cadNFeCte::SharePath(dadosF->ServerHost, local)), false);
}

// The processed file to the server's folder of its issue month; never fails the action.
inline void CopiaServidor(const QString& arquivo, const QDate& emissao)
{
    try {
        FuncoesU::CopyFileToFolder(arquivo, cadNFeCte::ServerCopyFolder(dadosF->ServerHost, emissao));
    } catch (...) {
        // The copy on the server is a convenience: the action goes on without it.
    }
}

// A PDF another program keeps open.
inline bool PdfPreso(const QString& pdf)
{
    QFile f(pdf);
    return f.exists() && !f.open(QIODevice::ReadWrite);
}

// The document's XML and PDF by e-mail through the component's mail, given the account of the main
// data module's one.
template <class Mail, class Documento> void EnviaEmail(Mail& mail, Documento& documento, const QString& para)
{
    FuncoesU::LoadMailSettings();
    mail.Mail() = *dadosF->RERuZuze1;
    // As the NF-e's: subject and message in UTF-8, which the data module's Latin-1 would turn into "?".
    mail.Mail().CharSet = rvd::TMailCharset::UTF_8;
    const QString assunto = FuncoesU::ReadIniFiscal(FuncoesU::IniFiscalPath(dadosF->WorkingFolder(), 0)).EmailAssunto;
    const QStringList linhas = dadosF->ScratchList;
    documento.SendEmail(para, assunto, &linhas, true);
}

// The cancellation's moment and justification as the user types them (the justification of at
// least 15 characters, the usual text offered); nothing when a box is cancelled or the moment is
// not a date.
struct TCancelamento {
    QDateTime Quando;
    QString Justificativa;
};
inline std::optional<TCancelamento> PerguntaCancelamento(const QString& padrao)
{
    QString momento = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (!InputQuery(QStringLiteral("Cancelamento"), QStringLiteral("Data/Hora do cancelamento"), momento))
        return std::nullopt;
    const std::optional<QDateTime> quando = cadNFeCte::ParseEventMoment(momento);
    if (!quando) {
        ShowMessage(QStringLiteral("Data/Hora do cancelamento inválida: ") + momento);
        return std::nullopt;
    }
    QString justificativa = padrao;
    do {
        if (!InputQuery(QStringLiteral("Cancelamento"), QStringLiteral("Justificativa (mínimo 15 caracteres)"),
                        justificativa))
            return std::nullopt;
    } while (!cadNFeCte::JustificationValid(justificativa));
    return TCancelamento{*quando, justificativa.trimmed()};
}

} // namespace cadNFeTransporte
