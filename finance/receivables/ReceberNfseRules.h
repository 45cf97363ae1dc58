#pragma once
// Service invoices (NFS-e) of receivable instalments: the issue of one open instalment through the
// NFS-e area's hand-over, its record on the RECEBER row and its undo; invoices issued elsewhere and
// recorded by hand; and the waste-transport charge split off instalments into one carrier row.
// Every write is one transaction; the dialogs are the caller's, reached through TDialogos.

#include "fiscal/nfse/NfseSettings.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "sales/SalesScreens.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class TDatabase;

namespace ReceberNfse {

// ---- The taker ------------------------------------------------------------------------------
enum class TCampoTomador { Nenhum, Documento, Cep, Endereco, Bairro };
struct TTomador {
    int CodCliente = 0;
    QString TipoCliente, CpfCnpj, Cep, Nome, Endereco, Numero, Referencia, Bairro, CodIbge, Uf, Telefone, Email;
    bool BairroCadastrado = false; // a CAD_BAIRRO row is joined
};
struct TFalhaTomador {
    TCampoTomador Campo = TCampoTomador::Nenhum;
    QString Mensagem;
};
// The first fault of the chain document, CEP, address, neighbourhood; Campo Nenhum when none.
TFalhaTomador ValidaTomador(const TTomador& t);
// The customer of the instalment with its state and neighbourhood; CodCliente 0 when none.
TTomador LeTomador(TDatabase& db, int codCliente);

// ---- The document ---------------------------------------------------------------------------
struct TEmpresaNfse {
    QString Crt, CrtEsp, CodServico, Cnae, CodIbge, Cnpj, Im, RazaoSocial, Aliquota;
    QString Estado;     // ESTADO: the provider's state
    QString Consumidor; // EMPRESA_COD_CONSUMIDOR
};
TEmpresaNfse LeEmpresa(TDatabase& db, int codEmpresa);

// The RPS of an instalment: Serie "30", the ISS of the base in ValorIss whether withheld or not,
// ValorIssRetido only when withheld.
NfseSettings::TNfse MontaNfse(int rps, const QDateTime& agora, bool producao, const TEmpresaNfse& e, const TTomador& t,
                              const QString& discriminacao, rtl::Currency valor, bool issRetido, const QString& email);

// NFSE_NR from the saved file's name: its characters 7 to 15 without leading zeros; 0 when they
// are not all digits.
qint64 NumeroDoArquivo(const QString& caminho);
// NFSE_NR of a send: the NFS-e number the provider answered (the component names its files by a
// key of its own, so their names hold no number), else the file's name as above.
qint64 NumeroNfse(const SalesScreens::TNfseEnviada& enviada);
// The console's NF column: NFSE_NR when set, else the row's NF.
QString TextoNf(const QVariant& nfseNr, const QString& nf);

// The component's settings from the logged company's row: the NFS-e folder of the data root (made
// when missing), the providers' ini folder, the schema folder of the municipality's provider.
NfseSettings::TConfigNfse ConfigNFSE(TDatabase& db, int codEmpresa, const QDate& hoje);

// ---- The issue ------------------------------------------------------------------------------
// What the NFS-e work is doing, for the progress panel.
enum class TStatusNfse { Ocioso, Enviando, Consultando, Cancelando, Email };
using TMostraStatus = std::function<void(TStatusNfse)>;
// The panel's line for a state; empty for Ocioso (the panel is hidden).
QString TextoStatus(TStatusNfse s);
// Reports `s` for its lifetime and Ocioso when it ends, however it ends.
class TStatusDurante {
public:
    TStatusDurante(TMostraStatus mostra, TStatusNfse s);
    ~TStatusDurante();
    TStatusDurante(const TStatusDurante&) = delete;
    TStatusDurante& operator=(const TStatusDurante&) = delete;

private:
    TMostraStatus mostra_;
};

struct TDialogos {
    std::function<void(const QString&)> Aviso;                      // information dialog
    std::function<void(const QString&)> Erro;                       // information dialog at font size 10
    std::function<void(int codCliente, TCampoTomador)> AbreCliente; // the customer form on the field at fault
    TMostraStatus Status{};                                         // the progress panel; may be empty
};
struct TParcelaNfse {
    int RecCodigo = 0, CodCliente = 0;
    QString Descricao;
    rtl::Currency VlDivida;
    QString Email;
};
struct TEmissao {
    bool Emitida = false;
    NfseSettings::TNfse Nfse;
    SalesScreens::TNfseEnviada Enviada;
    QString Email; // the address confirmed in the description dialog
};
// "Gerar NFS-e": refuses two or more rows and the walk-in customer, builds the document (asking
// the description through the hand-over), advances the logged company's RPS counter, sends the
// batch and records the result on the row. Faults reach the dialogs; nothing raises.
TEmissao EmiteNfse(TDatabase& db, int codEmpresa, const TParcelaNfse& parcela, int selecionadas,
                   const NfseSettings::TConfigNfse& config, const rtl::TDateTime& agora, const TDialogos& dialogos);
// Clears the issued-invoice columns of the row; with `cancelar` the provider cancels the invoice
// first (a refusal raises and leaves the row as it was).
void DesfazNfseEmitida(TDatabase& db, int recCodigo, bool cancelar, const NfseSettings::TConfigNfse& config);
extern const char* const kDesfeitaEmitida;

// ---- Invoices recorded by hand --------------------------------------------------------------
// The dialog's checks in their order; empty when the entry is good.
QString ValidaInformada(const QString& dataTexto, qint64 numero, rtl::Currency valor);
void InformaNfse(TDatabase& db, const QList<int>& recCodigos, qint64 numero, rtl::Currency valor, rtl::TDateTime data);
void DesfazNfseInformada(TDatabase& db, const QList<int>& recCodigos);

// ---- The waste-transport split --------------------------------------------------------------
inline const rtl::Currency kResiduo = rtl::Currency(15);
struct TSeparacao {
    int Carregadora = 0; // the new row's REC_CODIGO, 0 when nothing was split
    int Separadas = 0;
    rtl::Currency Total;
};
// Takes 15,00 off each selected open instalment with at least that much to receive and not split
// before, and posts their sum as one instalment of the last selected row's customer.
// `antesDaCarregadora` runs just before the carrier row is written (tests force faults there).
TSeparacao TiraValorResiduo(TDatabase& db, const QList<int>& recCodigos, int codDepartamento, rtl::TDateTime agora,
                            const std::function<void()>& antesDaCarregadora = {});
enum class TDesfazResiduo { Desfeita, NadaADesfazer };
// Undoes the split the row belongs to; raises rtl::Exception with kResiduoRecebido when the
// carrier or a split row has been settled since.
TDesfazResiduo DesfazValorResiduo(TDatabase& db, int recCodigo);
extern const char* const kResiduoRecebido;

} // namespace ReceberNfse
