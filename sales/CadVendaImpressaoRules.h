#pragma once
// Pure rules of the document's prints: the receipt jobs of "F9 - Imp.Cupom", the paper invoice's
// number proposal and the texts of the A4 layout (title line, customer line, document number,
// address, quantities, the payment text, tooth names, place and date). No dataset, no control.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TDataSet;
class TDatabase;
class QDateTime;

namespace CadVendaImpressaoRules {

// ---- "F9 - Imp.Cupom" ---------------------------------------------------------------------------
struct TFilaJob {
    bool Write = false;
    QString Tipo;      // 'N' or 'E'
    QString SoImprime; // 'S' or empty
};
// An outgoing document writes one job: 'E' with 'S' when its NFC-e exists, else 'N'.
TFilaJob CupomJob(const QString& entradaSaida, const QVariant& nfEmissor, const QString& statusNota);
// The register that runs the job: the station's printing register, else the login's; EConvertError
// when the text is not a number.
int FilaCaixa(const QString& printingRegister, const QString& loginRegister);
// The job written for the queue program, its key from the table's generator; the register as
// FilaCaixa finds it (EConvertError before anything is written).
void GravaFila(TDatabase& db, const QVariant& venda, const QString& tipo, const QString& soImprime,
               const QString& printingRegister, const QString& loginRegister, const QString& usuario);

// ---- "Imprimir Nota Fiscal A1" ------------------------------------------------------------------
// The number proposed: the document's own when it has one, else the largest model-1 number + 1.
int ProximoNumeroA1(const QVariant& nfEmissor, int largestModel1);
// The same, the largest number read from the model 1 sales.
int ProximoNumeroA1(TDatabase& db, const QVariant& nfEmissor);

// ---- The A4 layout ------------------------------------------------------------------------------
QString Dinheiro(double value); // "###,###,##0.00"
QString Dinheiro(rtl::Currency value);
QString Quantidade(double value);    // "2,00" -> "2", "2,50" -> "2,5"
QString Data(const QVariant& value); // dd/mm/yyyy; empty for none

struct TTitulo {
    QString BoOrcamento, EntradaSaida, Ramo;
    QVariant Nf, NfEntrada, NrOrcamento;
    QVariant DtVenda, ValidadeOrc, NotaDtEntrada;
    QString OsCacamba;         // of the first line
    bool PrintRequest = false; // the point-of-sale hand-over
    QString PosMesa;           // NOTA_MESA of the point-of-sale sale
    QString EmpresaMesa;       // EMPRESA_MESA
};
QString TituloLinha(const TTitulo& t);

struct TParte { // the customer's or the supplier's columns
    QString Codigo, NomeRazao, Fantasia, TipoCliente, CpfCnpj;
};
// "code - name" by the customer's type and name; the walk-in name for the consumer.
QString ClienteLinha(const TParte& p, const QString& notaIdentificacao, bool consumidor,
                     const QString& posIdentificacao = QString());
// "CPF: 123.456.789-01", "CNPJ: ...", or the bare caption without a number.
QString DocumentoRotulo(const QString& notaCpfCnpj, const QString& cpfCnpj, const QString& tipoCliente);
QString Endereco(const QString& rua, const QString& nr, const QString& referencia, const QString& bairroNome,
                 const QString& bairro, const QString& municipio, const QString& uf, const QString& cep);
QString AnoCor(const QString& ano, const QString& cor);
QString SignatarioNome(const QString& nomeRazao, const QString& fantasia, const QString& notaIdentificacao,
                       bool consumidor);

struct TParcela {
    QVariant Vencimento;
    QString Recebida;       // BO_RECEBIDA
    rtl::Currency Valor{};  // VL_PARCELA
    rtl::Currency Pago{};   // received less change
    rtl::Currency Cheque{}; // VL_REC_CHEQUE
};
// The interest sentence (a monthly rate above 0 with the company's option) and the instalments,
// three to a line; "CHEQUE" for a document paid by one cheque.
QString TextoPagamento(double jurosMes, bool jurosImpressao, const std::vector<TParcela>& parcelas,
                       rtl::Currency totalLiquido);

// FDI tooth number -> its name; empty for numbers outside the table.
QString NomeDente(int number);
// "Campinas, 5 de Março de 2024".
QString LocalData(const QString& cidade, const QDate& day);
// The net total printed: the financed value, else the total less other expenses when they raise it.
rtl::Currency TotalLiquido(rtl::Currency valorFinan, rtl::Currency totalLiquido, rtl::Currency totalBruto,
                           rtl::Currency descontoProdutos, rtl::Currency outrasDesp);

} // namespace CadVendaImpressaoRules

namespace CadVendaImpressaoRules {
// The NFS-e PDF to open: its canonical path when it exists inside the NFS-e folder (links
// resolved), else empty.
QString PdfNfsePermitido(const QString& candidate, const QString& nfseFolder);
// The A4 print's blocks without anything to show: the defect block (colour, year, others, defect,
// accessories) and the vehicle block (the two-copy print leaves the year out of it).
struct TBlocosVazios {
    bool Defeito = false, Veiculo = false;
};
TBlocosVazios BlocosVazios(const TDataSet* venda, bool duasVias);
// The monthly interest rate the print shows; 0 without an interest table.
double JurosMes(TDatabase& db);

// "F8 - Imp.Venda": the layout of another subsystem the document prints with (the rental invoice,
// the parking ticket, the compact layout and the stays' sheets); empty: the A4 print. The rental invoice
// keeps the button enabled, the parking ticket leaves it disabled, and neither waits for the print.
struct TLayoutVenda {
    QString Tela;
    bool Locacao = false, Estacionamento = false;
};
TLayoutVenda LayoutVenda(const QString& boLocacao, const QString& ramo, const QString& semLogo);

// The subject of the e-mailed print: the quote's number for a quote, else the sale's.
QString AssuntoEmail(const QString& boOrcamento, const QString& nrOrcamento, const QString& nf);

// How the A4 print leaves out its blocks and whom it is e-mailed to, by where it is printed from:
// "F8 - Imp.Venda" (comoF8), the sales browser (daPesquisa) or the print menu; two copies or one.
struct TPedidoA4 {
    bool DuasVias = false, ComoF8 = false, DaPesquisa = false;
    bool SemAgrupamentoLigado = false; // the installation's setting
    QString EmailCliente;              // the customer's EMAIL
};
struct TOpcoesA4 {
    bool SemBlocoDefeito = false, SemBlocoVeiculo = false, SemAgrupamento = false;
    bool Email = false; // one copy is e-mailed: to EmailPara, with Assunto
    QString EmailPara, Assunto;
};
TOpcoesA4 OpcoesA4(const TDataSet* venda, const TPedidoA4& p);
// A failed print's text into the station's error folder, one file per second (ddMMyyyy-hhmmss.txt);
// a file that cannot be written is left unwritten.
void GravaErroImpressao(const QStringList& lines, const QDateTime& now);

} // namespace CadVendaImpressaoRules
