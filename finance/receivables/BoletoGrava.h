#pragma once
// The boleto writes of the receivables console: generation of boletos for instalments, the undo,
// the hand-typed number and the reprint's files. The routines read no widget and open no
// dialog; the caller asks its questions through the callbacks and writes, opens and mails the
// PDF of each group once the group is committed.
//
// Each customer group (or the joined boleto) is one transaction: its CAD_BOLETO rows and every
// instalment they charge. The nosso número is allocated under a lock of the account held until
// the group commits, with the unique index of the account's numbers behind it; the instalments
// are read again under a lock, so two stations never make two boletos of one instalment.

#include "banking/RvdBoleto.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;

namespace BoletoGrava {

// A company bank account that issues boletos (CONTAS_EMPRESAS with its boleto settings).
struct TConta {
    int Codigo = 0, Empresa = 0;
    QString Banco; // BOLETO_BANCO
    QString Titular, CpfCnpj, Endereco, Numero, Bairro, Cidade, UF, Cep;
    QString CodCedente, Convenio, Modalidade, CodTransmissao, Agencia, AgenciaDigito, Conta, ContaDigito;
    QString Carteira, Especie, LocalPagamento, Obs;
    std::optional<int> DiasVenc, DiasProtesto;
    double Multa = 0;
    qint64 NossoNumeroInicial = 0; // BOLETO_NOSSONUMERO: the last number used before the first boleto
};
// Codes of the accounts with BOLETO_BANCO set, by bank name.
QList<int> BoletoAccounts(TDatabase& db);
// Raises rtl::Exception when the account does not exist.
TConta LoadAccount(TDatabase& db, int codContasEmpresa);
// Selects the account's bank layout and sets the issuer. Raises UnknownBankMessage() for a bank
// text outside the table.
void SetIssuer(rvd::TRvdBoleto& boleto, const TConta& conta);

// A selected instalment as the listing showed it.
struct TLinha {
    int RecCodigo = 0;
    int BoletoCodigo = 0; // 0 without a boleto
    bool Baixada = false, Excluida = false;
    rtl::Currency VlDivida; // the listing's amount due with interest
    QString NrVenda;        // the listing's sale number
};

enum class TTipo { Carne, PadraoComRecibo, PadraoSemRecibo };
QString TipoText(TTipo t); // "CARNÊ", "PADRÃO C/ RECIBO", "PADRÃO S/ RECIBO"

struct TOpcoes {
    bool UmPorArquivo = false, CobrarJuros = true, Juntar = false, VencimentoDaParcela = true, Desconto10 = false;
    rtl::TDateTime Vencimento = 0;        // the dialog's due date
    rtl::Currency Valor;                  // the dialog's value (the joined boleto's)
    std::optional<qint64> PrimeiroNumero; // typed for a joined boleto
    TTipo Tipo = TTipo::PadraoComRecibo;
    QString Obs;
};

struct TAmbiente {
    rtl::TDateTime Agora = 0;
    QString PastaBoletos;                // where the PDFs go
    QString Ramo;                        // EMPRESA_RAMOATIVIDADE
    bool VendaBoleto = false;            // EMPRESA_VENDABOLETO = 'S'
    std::function<void()> AntesDoCommit; // tests: runs inside each group's transaction
    // Called inside the transaction after each instalment is written (the replication log).
    std::function<void(int recCodigo)> ParcelaGravada;
};

// A group committed: its boletos are the component's titles, in order, until the next group.
struct TGrupo {
    int CodCliente = 0;
    QString Nome, Email; // NOME_RAZAO and EMAIL of the customer
    QList<int> Boletos;  // CAD_BOLETO keys
    QList<int> Parcelas; // REC_CODIGO of the instalments charged
    QString Pdf;         // the file every boleto of the group names
    bool Ultimo = false;
};

// Generates the boletos of the rows. Before anything is written it refuses an invalid or all-zero
// CPF/CNPJ of any row's customer (InvalidDocumentMessage()), a typed number the account already
// uses (NumberUsedMessage()) and an unknown bank text. A row changed since the listing raises
// StaleMessage() and leaves its group unwritten; groups committed before stay whole. After each
// commit `aoFecharGrupo` is called with the titles still in the component.
void Gerar(TDatabase& db, rvd::TRvdBoleto& boleto, const TConta& conta, const QList<TLinha>& linhas, const TOpcoes& o,
           const TAmbiente& amb, const std::function<void(const TGrupo&)>& aoFecharGrupo);

// Marks the boletos as gone out by e-mail at `agora`.
void MarkEmailed(TDatabase& db, const QList<int>& boletos, rtl::TDateTime agora);

// Undoes the boletos and hand-typed numbers of the rows, one transaction per boleto. A boleto that
// went to the bank in a remittance is kept, marked "BAIXAR" and pending, once `confirmarBaixa`
// (called with the remittance's number, before the boleto's transaction) says yes; a no leaves that
// boleto as it is, and so does a remittance it joined after the question. Returns the
// number of boletos and numbers undone.
// `parcelaGravada` as in TAmbiente.
int Desfazer(TDatabase& db, const QList<int>& recCodigos, const std::function<bool(int remessa)>& confirmarBaixa,
             const std::function<void(int recCodigo)>& parcelaGravada = nullptr);
// Frees the instalments of one boleto and deletes it, or, when it went in a remittance, keeps it
// marked "BAIXAR" and pending. Runs in the caller's transaction.
void LiberarBoleto(TDatabase& db, int boletoCodigo);

// "Favor informar o nosso número!" / "Favor informar a conta bancária!" or empty.
QString ManualNumberRefusal(const QString& numero, int codConta);
// Stores the hand-typed number on the instalments; the path only when the file exists.
void InformarManual(TDatabase& db, const QList<int>& recCodigos, qint64 numero, int codConta, const QString& caminho,
                    const std::function<void(int recCodigo)>& parcelaGravada = nullptr);

// The PDFs to open for the rows, in order: a row's boleto file (or the instalment's own), only
// when it exists; a file equal to the previous row's is skipped except for the last row.
QStringList ReprintFiles(TDatabase& db, const QList<int>& recCodigos);

} // namespace BoletoGrava
