#pragma once
// The sales browser's search statement: the browser's mode, its caller fields and its filter
// controls in, the SQL lines and their typed parameters out. Nothing here touches a form or the
// database, so a table of cases can check the text and run it on a fixture.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace PesqVendaRules {

// One grid row per document (generic), per rental item, per stay with its open apartment, per
// parking document with its items.
enum class TModo { Generico, Locacao, Hotel, Estacionamento };
TModo ModoDe(const QString& ramo);

// The 101 columns of every mode, by the name the grid and the actions read. A position is fixed
// per mode; the rental list moves five names near the start and the hotel and parking list swaps
// the two service-invoice flags, so a name's position is read here, never counted.
inline constexpr int QtdeColunas = 101;
const std::array<const char*, QtdeColunas>& NomesColunas(TModo modo);
// 1-based position of `nome` in the mode's list; 0 when there is none.
int PosicaoColuna(TModo modo, const QString& nome);

// The kind choice of the rental mode.
enum class TTipoLocacao { Todas, Troca, Retirada, Entrega, EntregaTroca };
// "Filtrar por data de:" of the rental mode.
enum class TDataLocacao { Entrega, Retirada, Troca, PassouEntrega, PassouRetirar, Todos };
// The extra check box by its caption: "  OS de celulares", "  Fatura Locação", "  Não Aprovado".
enum class TCaixaExtra { Celulares, FaturaLocacao, NaoAprovado };

// A condition the exchange actions add to the rental search, rendered with parameters.
// "Exibir troca": the row with the items that reference its combination code (PorCodigo), or
// with the items its own reference names (PorReferencia).
struct TCondicaoExtra {
    enum class TTipo { Nenhuma, PorCodigo, PorReferencia };
    TTipo Tipo = TTipo::Nenhuma;
    qint64 Nota = 0; // the row's REFERENCIA and COD_VENDAITEM
    qint64 Item = 0;
    qint64 Codigo = 0; // VENDAITEM_CODCOMBINADA or VENDAITEM_REF_COMBINADA of the row
};

// The rental state boxes, in their order on the panel; the first five are the logistics states.
enum TEstadoLocacao {
    AguardInfMot,
    ComMotorista,
    DentroDoPrazo,
    LocacaoVencida,
    AgInfMotRetirar,
    ComProdutos,
    SemProdutos
};

// The month tree's part of the general search.
struct TArvoreMeses {
    bool Visivel = false;
    bool TemNos = false;
    bool NoSelecionado = false;
    QString TextoNo; // a year ("2026") or a month ("03/2026")
    bool TodosOsDias = true;
};

struct TOpcoes {
    // The form's fields.
    QString Ramo; // already turned from "SONFE" into "COMÉRCIO" by the showing
    bool SoNFe = false;
    qint64 CodigoAbrir = 0;
    bool CodigoEhCliente = false;
    qint64 ClienteFiltro = -1;
    QString NotasFiltro;
    QString Ordem;
    TCondicaoExtra CondicaoExtra;
    bool SomenteHoje = false;
    bool Preparar = false;
    // The filter controls.
    QString Texto; // the search text as typed
    std::array<bool, 7> Status{true, true, true, true, true, true, true};
    bool TrocasErradas = false;
    bool ItensVendidos = false; // "Pesq. nos itens vendidos"
    bool ExtraMarcada = false;
    TCaixaExtra Extra = TCaixaExtra::FaturaLocacao;
    TTipoLocacao TipoLocacao = TTipoLocacao::Todas;
    QString Tamanho = QStringLiteral("TODOS");
    QString Periodo; // "DD/MM/YYYY" or "DD/MM/YYYY A DD/MM/YYYY"; empty: no period
    TDataLocacao FiltrarPor = TDataLocacao::Todos;
    std::array<bool, 7> EstadosLocacao{true, true, true, true, true, true, true}; // by TEstadoLocacao
    bool Excluidas = false;                                                       // the red "Excluídas" box
    bool NaoExcluidas = true;                                                     // "Não Exclu."
    bool VaiSped = false;
    TArvoreMeses Arvore;
    QString FormaPagamento;
    // The company, the station and the login.
    QString RamoEmpresa;      // EMPRESA_RAMOATIVIDADE
    QString CodigoConsumidor; // EMPRESA_COD_CONSUMIDOR
    bool AprovarAPrazo = false;
    bool OcultarValores = false; // "OCULTARVALORES=SIM"
    bool EstacaoPdv = false;     // a "PDV" line
    int MesaPorCaixa = 0;
    int EcfCodigo = 0;
    bool ModoCompra = false; // the main window's purchase mode: entries are listed
    int Usuario = 0;
    bool VeTodasVendas = false; // USUARIOS_PROPRIAVENDA = 'S'
    QDate Hoje;                 // the search's day (the current date in the screen)
    QDateTime Agora;            // the moment the rental state boxes compare with
};

struct TPesquisa {
    enum class TForma { Documento, Lista, Geral };
    TForma Forma = TForma::Geral;
    QStringList Linhas;
    std::vector<std::pair<QString, QVariant>> Parametros;
    // What the search changes of the form's fields.
    bool ApagarNotas = false;      // NotasFiltro is cleared (ApagaNotas was set)
    bool SomenteHojeUsado = false; // SomenteHoje is cleared
    bool ClienteFiltroUsado = false;
    bool UltimaPesquisaReticencias = false; // UltimaPesquisa becomes "..."
    QString Sql() const { return Linhas.join(QLatin1Char('\n')); }
};

// The extra box's meaning by its caption, and the date filter by the list's index.
TCaixaExtra CaixaExtraDe(const QString& legenda);
TDataLocacao DataLocacaoDe(int indice);

// The statement of ExecutaPesquisa; `apagaNotas` is the form's ApagaNotas.
// Throws rtl::EConvertError when a period date does not convert.
TPesquisa Monta(const TOpcoes& opcoes, bool apagaNotas = false);

// The ORDER BY of a sort text: a position 1..101 with an optional "DESC"; anything else, and
// empty, gives "8 DESC".
QString OrdemDe(const QString& ordem);
// The numbers of a NotasFiltro text, in order; entries that are no integer are left out.
std::vector<qint64> NumerosDe(const QString& notas);
// The mode's default sort: empty, "7", "12", "8".
QString OrdemPadrao(TModo modo);

// ---- Grid ------------------------------------------------------------------------------------

// Title colours: ordinary titles and the sorted or key column.
inline constexpr int CorTitulo = 13798993;
inline constexpr int CorTituloChave = 8868643;

// The sort of a click on the title of the column bound to `campo`: its position in the mode's
// list, "8 DESC" for the document date; a field without a position keeps `ordemAtual`.
QString OrdemDoCampo(TModo modo, const QString& campo, const QString& ordemAtual);

// One grid column as the set-up and the saved layout leave it.
struct TColunaGrade {
    QString Campo;
    QString Titulo;
    int Largura = 64; // the grid's default
    bool Visivel = true;
    int Cor = CorTitulo; // the title's colour
};
// The 47 design columns, in order.
std::vector<TColunaGrade> ColunasProjeto();

// What the mode's set-up depends on besides the mode.
struct TAmbienteGrade {
    QString Ramo;        // EMPRESA_RAMOATIVIDADE
    QString EmpresaMesa; // EMPRESA_MESA
    bool EmpresaServico = false;
    bool Compra = false;     // the current row is a purchase or the main window is in purchase mode
    bool ModoCompra = false; // the main window's purchase mode alone
    bool DoPdv = false;      // the sale screen was opened from the point-of-sale screen
    bool SoNFe = false;
};
// The grid's set-up of a showing from the company's settings (`empresa` gives a column of
// EMPRESA), the main window's purchase mode and the direction of the row shown (ENTRADA_SAIDA,
// empty without one).
TAmbienteGrade AmbienteGrade(const std::function<QString(const char*)>& empresa, bool modoCompra,
                             const QString& direcaoDaLinha, bool soNFe);
// The column set-up of a showing. The form starts every showing from the design columns, so the
// indexes below always name design columns; the rental mode's two address columns move only
// while they still carry their design titles.
void ConfiguraColunas(std::vector<TColunaGrade>& colunas, TModo modo, const TAmbienteGrade& ambiente);

// The saved layout: `valor` gives a COLUNAS_PESQVENDA column of the user's row by name (an
// invalid QVariant for a column the row lacks). Visible only on 1.
void AplicaLayout(std::vector<TColunaGrade>& colunas, const std::function<QVariant(const QString&)>& valor);
// The title colour of each column after a saved layout.
int CorTituloLayout(TModo modo, const QString& campo);
// The display formats of the result's fields in the mode (FormatFloat and FormatDateTime masks),
// by field name; a field the result lacks is left out by the caller.
std::vector<std::pair<QString, QString>> FormatosCampos(TModo modo);

// The colours of one cell. Colours are 24-bit values, red in the low byte.
inline constexpr int CorPreto = 0x000000, CorBranco = 0xFFFFFF, CorVermelho = 0x0000FF, CorLima = 0x00FF00,
                     CorAmarelo = 0x00FFFF, CorFucsia = 0xFF00FF, CorAzul = 0xFF0000, CorPrata = 0xC0C0C0;
struct TCorCelula {
    int Fundo = CorBranco;
    int Fonte = CorPreto;
    bool Riscado = false;
    int Imagem = -1; // the form's image list index drawn at the cell's left edge; -1 none
    bool operator==(const TCorCelula&) const = default;
};
// The legend shapes' colours, as the form shows them.
struct TLegenda {
    int Vendas = 64256;
    int VendasExternas = 46848;
    int OrcamExternos = 55769;
    int Excluidas = CorVermelho;
};
struct TPintura {
    TModo Modo = TModo::Generico;
    QString Campo;              // the cell's field
    QString Ramo;               // EMPRESA_RAMOATIVIDADE
    bool AprovarAPrazo = false; // EMPRESA.APROVARAPRAZO = 'S'
    bool EmpresaServico = false;
    bool TrocasErradas = false;
    bool Vazio = false;       // the result has no rows
    bool Selecionada = false; // in the multi-selection, or the current cell
    QString BoRecebida;       // the document's receivables: "N" one open, "S" all received, empty none
    QDateTime Agora;
    int Minutos = 0; // the late-delivery minutes
    TLegenda Legenda;
};
// The colour rules of a cell of the current row; `valor` reads a field of that row (an invalid or
// null QVariant when empty). Reads nothing else.
TCorCelula CorCelula(const std::function<QVariant(const QString&)>& valor, const TPintura& p);
// The fields of a row that the rules read, read once for every cell of the row.
inline constexpr int QtdeCamposCor = 32;
struct TLinhaCor {
    std::array<QVariant, QtdeCamposCor> Valores;
    std::array<QString, QtdeCamposCor> Textos; // trimmed; empty when null or blank
};
// The names of those fields, in the order of TLinhaCor.
const std::array<const char*, QtdeCamposCor>& CamposCor();
TLinhaCor LinhaCor(const std::function<QVariant(const QString&)>& valor);
// The same, `valor` reading the field by its index in CamposCor().
TLinhaCor LinhaCorPorIndice(const std::function<QVariant(int)>& valor);
TCorCelula CorCelula(const TLinhaCor& linha, const TPintura& p);

// The colours of one paint of the grid, the same as CorCelula's: the settings and the clock are
// read once a paint (Inicia), a row's fields and receivables once a row, and the rules run once a
// row for the fields no rule names and once more for each field a rule does name.
class TCoresGrade {
public:
    // A new paint; Campo, Selecionada and BoRecebida of `pintura` are not used.
    void Inicia(const TPintura& pintura);
    // The cell bound to `campo` of `linha` (any number naming the row within the paint); `valores`
    // (the row's fields) and `boRecebida` (the document's receivables, rental mode only) are
    // called once a row.
    TCorCelula Cor(int linha, const QString& campo, bool selecionada, const std::function<TLinhaCor()>& valores,
                   const std::function<QString()>& boRecebida = {});

private:
    TPintura p_;
    int linha_ = -1;
    TLinhaCor valores_;
    std::array<std::optional<TCorCelula>, 11> cores_; // by the field a rule names; the last one for the rest
};

// CPF_CNPJ as displayed: 11 characters a CPF, 14 a CNPJ, anything else empty.
QString TextoCpfCnpj(const QString& valor);

// "Somar": the sum of TOTAL_LIQUIDO and the count, as "Total:" and "Qtde:" show them.
struct TSoma {
    rtl::Currency Total;
    int Qtde = 0;
    QString TextoTotal() const;
    QString TextoQtde() const;
};
TSoma SomaGrade(const std::vector<QVariant>& totais);

// ---- Filters -------------------------------------------------------------------------------

// Period "OK": the two "DD/MM/YY" fields to the period text.
struct TPeriodoOk {
    enum class TResultado {
        Vazio,     // either field empty: no period, search
        Invalido1, // "Data inválida!", focus the first field
        Invalido2, // the same, second field
        Invertido, // "Data final deve ser maior ou igual a data inicial!"
        Ok
    };
    TResultado Resultado = TResultado::Vazio;
    QString Texto; // "DD/MM/YYYY A DD/MM/YYYY"
};
TPeriodoOk PeriodoOk(const QString& de, const QString& ate);
// A "DD/MM/YY" (or "DD/MM/YYYY") field; an invalid QDate when it is not a date.
QDate DataCampo(const QString& texto);

// The month tree's statement: the months with documents of the direction, and today's month.
TPesquisa MontaArvore(bool entradas, const QDate& hoje);
struct TNoArvore {
    QString Texto;
    int Pai = -1; // index of the parent node; -1 for the root
};
struct TArvore {
    std::vector<TNoArvore> Nos; // node 0 is "TODOS"
    int Atual = 0;              // the node of today's month
};
// The nodes from the statement's (month, year) rows, newest first.
TArvore NosArvore(const std::vector<std::pair<int, int>>& mesAno, const QDate& hoje);

// The drivers panel's month (0 "TODOS", 1..12) and year to its two "DD/MM/YY" fields.
std::pair<QString, QString> PeriodoMotoristas(int mes, int ano);

} // namespace PesqVendaRules
