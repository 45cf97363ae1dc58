#pragma once
// The sales browser's search statement: the browser's mode, its caller fields and its filter
// controls in, the SQL lines and their typed parameters out. Nothing here touches a form or the
// database, so a table of cases can check the text and run it on a fixture.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace PesqVendaRules {

// One grid row per document (generic), per rental item, per stay with its open apartment, per
// parking document with its items.
enum class TModo { Generico,
                   Locacao,
                   Hotel,
                   Estacionamento };
TModo ModoDe(const QString& ramo);

// The 101 columns of every mode, by the name the grid and the actions read. A position is fixed
// per mode; the rental list moves five names near the start and the hotel and parking list swaps
// the two service-invoice flags, so a name's position is read here, never counted.
inline constexpr int QtdeColunas = 101;
const std::array<const char*, QtdeColunas>& NomesColunas(TModo modo);
// 1-based position of `nome` in the mode's list; 0 when there is none.
int PosicaoColuna(TModo modo, const QString& nome);

// The kind choice of the rental mode.
enum class TTipoLocacao { Todas,
                          Troca,
                          Retirada,
                          Entrega,
                          EntregaTroca };
// "Filtrar por data de:" of the rental mode.
enum class TDataLocacao { Entrega,
                          Retirada,
                          Troca,
                          PassouEntrega,
                          PassouRetirar,
                          Todos };
// The extra check box by its caption: "  OS de celulares", "  Fatura Locação", "  Não Aprovado".
enum class TCaixaExtra { Celulares,
                         FaturaLocacao,
                         NaoAprovado };

// A condition the exchange actions add to the rental search, rendered with parameters.
// "Exibir troca": the row with the items that reference its combination code (PorCodigo), or
// with the items its own reference names (PorReferencia).
struct TCondicaoExtra {
    enum class TTipo { Nenhuma,
                       PorCodigo,
                       PorReferencia };
    TTipo Tipo = TTipo::Nenhuma;
    qint64 Nota = 0; // the row's REFERENCIA and COD_VENDAITEM
    qint64 Item = 0;
    qint64 Codigo = 0; // VENDAITEM_CODCOMBINADA or VENDAITEM_REF_COMBINADA of the row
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
    bool Excluidas = false;   // the red "Excluídas" box
    bool NaoExcluidas = true; // "Não Exclu."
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
};

struct TPesquisa {
    enum class TForma { Documento,
                        Lista,
                        Geral };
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

} // namespace PesqVendaRules
