/*
 * Maps a browser mode to the captions and visibility flags the screen applies, as one value with
 * no side effects. Aparencia fills a default TAparencia field by field, branching on the mode; the
 * business line matters only in generic mode. Some captions stay empty in some modes, and the
 * flags Unidades and Servicos tell the screen whether the unit and service captions are to be
 * applied at all.
 */
#include "consoles/browser/PesqVendaModo.h"

namespace PesqVendaRules {

namespace {

// Decodes the literals as UTF-8, which the accented captions need.
std::array<QString, 7> Textos(const std::array<const char*, 7>& nomes)
{
    std::array<QString, 7> r;
    for (size_t i = 0; i < nomes.size(); ++i) r[i] = QString::fromUtf8(nomes[i]);
    return r;
}

} // namespace

// In the chained conditionals the last alternative takes whatever mode was not named before it, so
// a new TModo value would silently get the parking or check-in texts.
TAparencia Aparencia(TModo modo, const QString& ramo)
{
    TAparencia a;
    a.Especial = modo != TModo::Generico;
    a.Locacao = modo == TModo::Locacao;
    if (modo == TModo::Generico) {
        a.Status = Textos({"  Vendas", "  Orçamentos", "  Vendas Externas", "  Orçam. Externos", "  Vendas PDV",
                           "  NF-e Emitida", "  NF-e Pendente"});
        // An exact, case-sensitive match that replaces only the second box; the other six keep the
        // generic text.
        if (ramo == QLatin1String("LOJA DE ROUPA")) a.Status[1] = QStringLiteral("  Condicionais");
        a.Direcao = {QStringLiteral("Entradas/Devoluções"), QStringLiteral("Saídas")};
    } else {
        // The position carries the meaning: each slot holds the same kind of status in every mode,
        // so a caption must not move to another index.
        a.Status = modo == TModo::Locacao
                       ? Textos({"  Concluídos", "  Locadas", "  Vendas Externas", "  Orçam. Externos", "  Venda PDV",
                                 "  NF-E Emitida", "  NF-E Pendente"})
                       : Textos({"  CHECK-OUT", "  CHECK-IN", "  VENDAS EXTERNAS", "  ORÇAM. EXTERNOS", "  VENDA PDV",
                                 "  NF-E EMITIDA", "  NF-E PENDENTE"});
        a.Direcao = {QStringLiteral("Compras/Entradas"),
                     modo == TModo::Locacao ? QStringLiteral("Locações") : QStringLiteral("CHECK-IN/OUT")};
    }
    a.Menu = modo == TModo::Generico  ? TMenuModo::Vendas
             : modo == TModo::Locacao ? TMenuModo::Locacao
             : modo == TModo::Hotel   ? TMenuModo::Hotel
                                      : TMenuModo::Estacionamento;
    a.Unidades = a.Especial;
    // Generic mode enters no branch and leaves both texts empty, which is harmless because
    // Unidades is false there. Hotel mode sets only Apartamentos.
    if (modo == TModo::Locacao) {
        a.Apartamentos = QStringLiteral("  Caçambas");
        a.Ocupados = QStringLiteral("Ocupadas");
    } else if (modo == TModo::Hotel) {
        a.Apartamentos = QStringLiteral("Apartamentos");
    } else if (modo == TModo::Estacionamento) {
        a.Apartamentos = QStringLiteral("Vaga");
        a.Ocupados = QStringLiteral("Vagas Ocupadas");
    }
    a.Titulo = modo == TModo::Hotel     ? QStringLiteral("Apartamentos")
               : modo == TModo::Locacao ? QStringLiteral("  Caçambas")
                                        : QStringLiteral("Vagas Ocupadas");
    a.Incluir = modo == TModo::Generico  ? QStringLiteral("Incluir Venda")
                : modo == TModo::Locacao ? QStringLiteral("Incluir Locação")
                                         : QStringLiteral("Incluir Check-In");
    a.Encerrar = modo == TModo::Generico  ? QStringLiteral("Encerrar Venda")
                 : modo == TModo::Locacao ? QStringLiteral("Encerrar Locação")
                                          : QStringLiteral("Efetuar Check-Out");
    // The check-in and the vehicle entry are other areas' screens.
    if (modo != TModo::Generico) {
        // Only parking has its own entry screen; rental and hotel share the check-in one. In
        // generic mode both names stay empty, which means the sale's own screen.
        const bool estacionamento = modo == TModo::Estacionamento;
        a.TelaEntrada = estacionamento ? QStringLiteral("TcadEntradaVeiculosF") : QStringLiteral("TcadCheckinF");
        a.NomeEntrada = estacionamento ? QStringLiteral("Entrada de Veículos") : QStringLiteral("Check-IN");
    }
    a.Servicos = a.Especial;
    // Rental is the one mode that switches AcoesDaEstadia off; the others keep the default true.
    if (modo == TModo::Locacao) {
        a.ContasReceber = QStringLiteral("Contas a Receber");
        a.OutrosServicos = QStringLiteral("Outros Serviços");
        a.Produtos = QStringLiteral("Produtos");
        a.AcoesDaEstadia = false;
    } else if (a.Especial) {
        a.ContasReceber = QStringLiteral("Alterar diária / apartamento");
        a.OutrosServicos = QStringLiteral("Alterar Consumo");
        a.Produtos = QStringLiteral("Visualizar Check-in");
    }
    a.Agrupar = modo == TModo::Locacao ? QStringLiteral("Agrupar mesmo cliente") : QStringLiteral("Agrupar produtos");
    // In Qt button and menu texts the ampersand makes the 2 the shortcut key.
    a.Filtro2 =
        modo == TModo::Generico ? QStringLiteral("Ocultar/Exibir Filtro") : QStringLiteral("Ocultar/Exibir Filtro&2");
    return a;
}

} // namespace PesqVendaRules
