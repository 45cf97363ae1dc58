#pragma once
// The rental menu of the browser (the container logistics): its entries with their design
// captions, a rental row as the menu and the actions read it, and the menu's state on each
// opening as a function of the selected rows. No widget: the form reads the rows and applies the
// state.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <vector>

namespace PesqVendaLocacao {

// The entries in menu order (the separators are not entries).
enum class TEntrada {
    Titulo,                 // "0 Iten(s) selecionados"
    VerCadastro,            // "Ver cadastro do cliente"
    AlterarCacamba,         // "Alterar Caçamba / OS"
    ExibirTroca,            // "Exibir troca"
    InformarMotorista,      // "Informar Motorista" / "Trocar Motorista"
    AlterarMotorista,       // "Alterar Motorista"
    DesfazerMotorista,      // "Desfazer Motorista"
    AvisouEntregou,         // "Avisou que Entregou"
    ConfirmarEntrega,       // "Confirmar Entrega"
    DesfazerEntrega,        // "Desfazer Entrega"
    AlterarData,            // "Alterar data Entrega/Retirada/Comissão"
    FazerRetirada,          // "Fazer Retirada"
    FazerTroca,             // "Fazer Troca"
    DesfazerTrocaRetirada,  // "Desfazer Troca/Retirada"
    AvisouRetirou,          // "Avisou que Retirou"
    ConfirmarTrocaRetirada, // "Confirmar Troca/Retirada"
    DesfazerConfirmacao,    // "Desfazer Confirmação de Troca"
    VoltarPrazo,            // "Voltar para no prazo de locação"
    Mensalidade,            // "Colocar na mensalidade"
    TransformarCombinada,   // "Transformar em Combinada"
    AdicionarNota,          // "Adicionar na nota fiscal"
    EntregasParciais,       // "Visualizar Entregas parciais"
};
inline constexpr int kEntradas = int(TEntrada::EntregasParciais) + 1;

struct TEstadoEntrada {
    bool Ativa = false;
    QString Titulo;
    bool operator==(const TEstadoEntrada&) const = default;
};
using TMenu = std::array<TEstadoEntrada, kEntradas>;

// The menu as designed: its captions, the entries marked off disabled.
TMenu MenuProjeto();
// The component name of an entry ("MenuItem1", "ConfirmarEntrega1", ...).
QString NomeEntrada(TEntrada e);

// Captions that name a role (the handlers act on the one they find).
inline const QString kTrocarMotorista = QStringLiteral("Trocar Motorista");
inline const QString kConfirmarTroca = QStringLiteral("Confirmar Troca");
inline const QString kConfirmarRetirada = QStringLiteral("Confirmar Retirada");

// A row of the rental list as the menu and the actions read it.
struct TLinhaLocacao {
    int Referencia = 0; // REFERENCIA: the sale
    int Item = 0;       // COD_VENDAITEM
    int Cliente = 0;    // COD_CLIENTE
    int Produto = 0;    // COD_PRODUTO, 0 when none
    QString NotaFiscal; // the delivery order number with its letter
    QString OsRetirada; // the pickup order number with its letter
    QString Servico;    // SERVICO as listed
    QString Tamanho;    // PROD_TAMANHO: empty for goods
    QString Tipo;       // VENDAITEM_TIPO_RETIRADA
    QString NomeMotorista1, NomeMotorista2;
    int Motorista1 = 0, Motorista2 = 0; // COD_FUNCIONARIO, COD_FUNCIONARIO2 (0: none)
    bool TemProdApto = false;           // PROD_APTO present (a container)
    int ProdApto = 0;
    bool TemCacamba = false; // VENDAITEM_NR_CACAMBA present
    bool Entregou = false;   // DT_ENTREGOU present
    bool TemInicio = false, TemFim = false, Retirada = false;
    QDateTime Fim, DtRetirar; // FIM and the planned pickup (NOTA_DT_ENTRADA while FIM is empty)
    bool Troca = false, Trocou = false, Mensalista = false;
    bool AvisouEntregou = false, AvisouRetirou = false;
    QString Combinada; // COMBINADA: "COMB"
    int CodCombinada = 0, RefCombinada = 0, RefNotaFiscal = 0, RefItem = 0;
    QString BoOrcamento;
    rtl::Currency Total{};       // TOTAL_LIQUIDO
    rtl::Currency VlCombinada{}; // VL_COMBINADA: the agreed value (VENDAITEM_VLANTERIOR)
    double Qtde = 0;
    // The first partner of the combination has a FIM (read for the row, false when none).
    bool ParceiraComFim = false;

    bool Comb() const { return Combinada == QLatin1String("COMB"); }
    bool TemTamanho() const { return !Tamanho.trimmed().isEmpty(); }
    // ParceiraAberta: the partners still run (a 'COMB' row whose first partner has a FIM: not).
    bool ParceiraAberta() const { return !(Comb() && ParceiraComFim); }
    // A withdrawal whose pick-up was confirmed.
    bool RetiradaConfirmada() const { return Tipo == QLatin1String("RET") && TemFim && Retirada; }
    // Goods: no container number and a service that is not the "INFORMAR Nº" mark.
    bool Mercadoria() const;
};

// What the menu is computed from when it opens.
struct TEntradaMenu {
    std::vector<TLinhaLocacao> Linhas; // the rows of the action, in marking order
    bool TrocasErradas = false;        // the box " Trocas Erradas" is ticked
    bool GradeVazia = true;
};

// The menu after it opened: `anterior` is what the last opening left (a caption stays until an
// opening sets it again; the per-row entries keep their state when no row is evaluated).
TMenu MenuLocacao(const TMenu& anterior, const TEntradaMenu& e);

} // namespace PesqVendaLocacao
