#pragma once
// The receivables console's grid without its widgets: the colours of a cell, the icons of the
// customer cell, which row-menu entries are enabled, shown or locked, and the sums handed over
// to the settlement screen.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace ConsultaReceberGridRules {

// ---- Colours -----------------------------------------------------------------------------------
// The cells the colour rules name; every other column is Outra.
enum class TCelula { DtVenda, Numero, OS, Parc, Total, Cliente, Fantasia, VlRecebido, Fixa, Obs, Outra };
bool IsIdentifying(TCelula c);

struct TLinhaCor {
    rtl::TDateTime DtVencimento = 0, DtProgramacao = 0, DtVencCobranca = 0; // 0: empty
    bool Excluida = false, Baixada = false, Reparcelada = false;
    bool OrcamentoNaoRetirado = false; // sale BO_ORCAMENTO 'S' and the line's pick-up time empty
    bool ComBoleto = false, BoletoEnviadoEmail = false, DebitoAutomatico = false;
    bool Avulsa = false; // COD_SETOR = -14
    bool Arquivada = false;
    rtl::Currency VlRecebido;
    bool Recibo = false, ReciboFiscal = false; // RECIBO > 0, RECIBO_FISCAL > 0
    bool Nfse = false, NfseArquivo = false;    // NFSE_NR/ID_RESIDUO/RESIDUO >= 1; invoice file set
    bool NotaEmitida = false;                  // the sale's STATUS_NOTA "EMITIDA"
};

struct TContextoCor {
    rtl::TDateTime Hoje = 0;
    bool CacambasOuLocacoes = false;
    bool Selecionada = false, Focada = false, GradeComFoco = true;
};

struct TCor {
    QColor Texto, Fundo; // invalid: the grid's own
    bool operator==(const TCor& o) const { return Texto == o.Texto && Fundo == o.Fundo; }
};

// The legend colours.
QColor CorExcluida();        // #FFBFBF
QColor CorBaixada();         // #0080FF
QColor CorReparcelamento();  // #C7C7C7
QColor CorNaoRetiradas();    // yellow
QColor CorBoletoEmail();     // #17FF17
QColor CorComBoleto();       // #91FF91
QColor CorDebAut();          // #8000FF
QColor CorRecebidoParcial(); // #FFAC59
QColor CorAvulso();          // #3FE0E9
QColor CorArquivadas();      // #D7D700
QColor CorReciboFiscal();    // #D9F512
QColor CorNfse();            // #8000FF
QColor CorNotaEmitida();     // #37FFFA

// The rules applied in order, a later one over an earlier one.
TCor CellColour(const TLinhaCor& r, TCelula c, const TContextoCor& ctx);

// ---- Icons of the customer cell ----------------------------------------------------------------
enum class TPublicacao { Nenhuma, Publicado, NaoPublicado, Divergente };
struct TIcones {
    bool UltimaParcela = false, Historico = false;
    TPublicacao Publicacao = TPublicacao::Nenhuma;
};
// `instalacaoPublica`: the installation whose trade name equals the setting's name.
TIcones Icons(int parcela, int totalParcelas, bool temHistorico, bool instalacaoPublica, bool comBoleto, bool publicado,
              bool publicadoPago, bool baixada);
QColor PublishingColour(TPublicacao p); // invalid for Nenhuma

// ---- Row menu ----------------------------------------------------------------------------------
struct TEntrada {
    bool Enabled = true, Visible = true, Cadeado = false;
    QString Caption;
};

struct TContextoMenu {
    int Linhas = 0; // rows listed
    bool Excluida = false, Baixada = false, Arquivada = false, Reparcelada = false;
    bool ComCheque = false;                           // VL_REC_CHEQUE > 0 and a RECTO_CODIGO
    bool ComRecto = false;                            // RECTO_CODIGO set
    bool ArquivoNfse = false;                         // the invoice file path is set
    bool ExcluirReceber = true, BaixarReceber = true; // the logged user's rights ('S')
    bool AlterarDestravado = false;                   // a supervisor unlocked "Alterar" for this opening
    bool SobreTitulos = false;                        // right click within 91 pixels of the top
    bool HistoricoHabilitado = false;                 // the "Hist. de Cobr." button
    QSet<QString> Telas;                              // registered screen class names
};

// The sixteen column toggles, in menu order.
const QStringList& ColumnToggles();
// Every entry by its caption (the archive entry as "Arquivar Conta (Guardar)", whatever it reads).
QMap<QString, TEntrada> BuildMenu(const TContextoMenu& m);
// The screen class an entry waits for; empty for the console's own entries.
QString RequiredScreen(const QString& entry);
// What Telas holds when the NFS-e hand-over can send (Descricao and Envia) and print (Imprime).
inline constexpr const char* kNfseEnvia = "NfseService.Envia";
inline constexpr const char* kNfseImprime = "NfseService.Imprime";
constexpr int kTitulosAltura = 91;

// ---- Hand-over to the settlement ----------------------------------------------------------------
struct TLinhaBaixa {
    bool Baixada = false;
    rtl::Currency Restante; // shown remaining value
    rtl::Currency VlDesconto, RecDinheiro, RecCheque, RecBanco, RecDeposito, RecBoleto, RecCredcli, CartaoCredito,
        TrocoDinheiro, TrocoCheque, TrocoCredito;
    rtl::TDateTime DtVencimento = 0;
    double Juros = 0;                               // the row's interest as the console shows it
    bool ComBoleto = false, BoletoDesconto = false; // BOLETO_DESCONTO = 1
    int Parcela = 0;
    QString Nf;
};

// Sums in 1/10000 units.
struct TRepasse {
    qint64 Base = 0, Recebido = 0, Juros = 0, Descontos = 0, DescontosPerdidos = 0;
    int DiasAtraso = 0;
    QString Parcelas, Vendas;
    bool TodosComBoleto = false;
    qint64 Desconto() const { return Descontos - DescontosPerdidos; }
};

// "Multiplos não pode conter parcelas recebidas!" when a row is settled.
QString HandOverRefusal(const QList<TLinhaBaixa>& rows);
TRepasse HandOver(const QList<TLinhaBaixa>& rows, rtl::TDateTime hoje, int diasCarencia, bool jurosAoMes);

// The preset mode of the settlement when RECEBER_CARTAOEMPRESA is 'S'.
enum class TMeioPagamento { Dinheiro, Cartao, Cheque };
QString PresetMode(TMeioPagamento m);

} // namespace ConsultaReceberGridRules
