#pragma once
// The rules of boletos issued from the receivables console, free of screens and of the database:
// the bank text of an account to the boleto component's layout, the due date, value, interest,
// discount and message of a title, the instalments' charge columns, the PDF name and the
// e-mail's recipients and texts.

#include "banking/RvdBoleto.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace BoletoRules {

// ---- Messages ------------------------------------------------------------------------------
QString InvalidDocumentMessage(); // "CNPJ/CPF Inválido!"
QString UnknownBankMessage();     // "Banco do boleto não configurado na conta bancária!"
QString NumberUsedMessage();      // "Nosso número já utilizado nesta conta!"
QString StaleMessage();           // "Esta conta foi alterada por outro usuário! Atualize a consulta."
QString UndoQuestion();           // "Tem certeza que deseja desfazer boletos?"
// "Boleto já enviado ao banco na remessa " + n + "! Será enviado pedido de baixa na próxima
// remessa. Deseja continuar?"
QString SentToBankQuestion(int remessa);

// ---- Bank layout ---------------------------------------------------------------------------
// The layout of an account's BOLETO_BANCO, compared exactly; none for a text outside the table.
std::optional<rvd::TRvdTipoCobranca> LayoutOfBank(const QString& boletoBanco);
// "BANCO SICREDI": the nosso número carries the year and the generation code.
bool IsSicredi(const QString& boletoBanco);

// ---- Payer ---------------------------------------------------------------------------------
// The digits are a valid CPF or CNPJ and not all zeros.
bool PayerDocumentValid(const QString& cpfCnpj);
// Issuer and payer kind from the digits: 11 are a CPF, anything else a CNPJ.
rvd::TRvdPessoa PessoaOf(const QString& cpfCnpj);

// ---- Title ---------------------------------------------------------------------------------
// Today plus the account's days (today when the setting is empty).
rtl::TDateTime DefaultDueDate(rtl::TDateTime hoje, std::optional<int> diasVenc);
// With the instalment's own due date: an instalment due today or earlier is due on the default
// date, a later one on its own date; otherwise the dialog's date.
rtl::TDateTime DueDate(bool vencimentoDaParcela, rtl::TDateTime hoje, rtl::TDateTime dtVencimento,
                       std::optional<int> diasVenc, rtl::TDateTime dataDialogo);
// A non-joined boleto's value: with interest the boleto amount of the instalment when above
// zero, else the amount due with the instalment's date, else the dialog's value; without
// interest the amount due.
rtl::Currency DocumentValue(bool cobrarJuros, bool vencimentoDaParcela, rtl::Currency vlRecBoleto,
                            rtl::Currency vlDivida, rtl::Currency valorDialogo);
// Interest per day of delay: the monthly rate over thirty days.
rtl::Currency InterestPerDay(double pcMes, rtl::Currency valor);
// Ten per cent, in cents.
rtl::Currency TenPercent(rtl::Currency valor);
// The nosso número of a new boleto: the base plus one; for Sicredi the two-digit year, the
// generation code "2" and the last five digits.
QString NewNossoNumero(qint64 base, bool sicredi, rtl::TDateTime dataDocumento);

// ---- Message -------------------------------------------------------------------------------
struct TMensagem {
    QString Ramo;          // EMPRESA_RAMOATIVIDADE
    QString Nf, Descricao; // the instalment's
    bool TemNotaFiscal = false;
    rtl::Currency VlParcela, VlJuros;
    bool CobrarJuros = true;
    QString Os, Tamanho; // the sale line of a rental ("OS:" lines)
    // A monthly contract: the contract lines of the month and the contract.
    QStringList LinhasMensalista; // VENDAITEM_OS + " - " + size, in order
    QString Contrato, TamanhoCombinado;
    rtl::Currency VlMensal;
    int MaxTroca = 0;
    QString Obs; // typed in the dialog
};
// BOLETO_MENSAGEM: the instalment's text, the observation in front on a line of its own.
QString StoredMessage(const TMensagem& m);
// The lines printed on the title.
QStringList TitleMessage(const QString& ramo, const QString& stored);

// ---- Instalment charge columns ---------------------------------------------------------------
// REC_COBRANCA: "BOL." and the bank text without its first "BANCO ".
QString ChargeText(const QString& boletoBanco);
// REC_NRBOLETO: the digits of the nosso número as the bank prints it, the last nine.
qint64 PrintedNumber(const QString& nossoNumeroField);
// The PDF: the boletos folder, the payer's name, the printed number and the time's digits.
QString PdfName(const QString& pasta, const QString& nomeRazao, qint64 recNrBoleto, rtl::TDateTime agora);

// ---- E-mail --------------------------------------------------------------------------------
// "," becomes ";", blanks go, each part up to a ";" is a recipient; a part under ten characters
// ends the list.
QStringList Recipients(const QString& enderecos);
// "E-mail enviado com sucesso! " and the list.
QString SentMessage(const QStringList& recipients);
// The failure framed by the "!" lines; `ultimo` after the last group ("Falha ao enviar! ").
QString FailedMessage(const QStringList& recipients, bool ultimo);

} // namespace BoletoRules
