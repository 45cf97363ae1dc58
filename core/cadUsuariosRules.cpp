/*
 * Decides which rights a user row may carry, as plain functions over a column-to-value map with no
 * database or screen behind them. The table kRights drives the loops, so a new right needs its row
 * there and, when an administrator must hold it, an entry in AdministratorRights unless it is on
 * the Clube tab. The functions that switch rights on or off ignore who is editing; the caller must
 * pass their result through KeepToEditorRights before storing it. ApplyAdministratorRule comes
 * after that, since the restored values may take away a right that SUPERVISOR depends on.
 */
#include "core/cadUsuariosRules.h"

namespace cadUsuariosRules {

namespace {

// Column identifies a right; labels repeat, as "Incluir" does on several Clube rows. The order
// here is the order of the boxes on each tab. Column must match the field name in USUARIOS, as the
// screen looks the field up by it. Hidden rows are still read and checked against the editor's
// rights like the rest.
const std::vector<TRight> kRights = {
    {"SUPERVISOR", "Administrador:", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_ALTERAUSUARIO", "Alterar usuários:", TRightsTab::Detalhamento, false, false},
    {"PRODUTOS", "Cadastrar Poduto", TRightsTab::Detalhamento, true, false},
    {"CUSTO_PRODUTO", "Ver Custo Produto", TRightsTab::Detalhamento, true, false},
    {"ALTERAR_VL_PRODUTO", "Alterar Valor do Produto", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_QTDE", "Diminuir estoque", TRightsTab::Detalhamento, true, false},
    {"PRODUTO_VALOR_ATACADO", "Controlar Atacado", TRightsTab::Detalhamento, true, true},
    {"COMPRA", "Lançar Compra", TRightsTab::Detalhamento, true, false},
    {"VENDA", "Pesquisar Venda", TRightsTab::Detalhamento, true, false},
    {"INCLUIR_VENDA", "Cadastrar Venda", TRightsTab::Detalhamento, true, false},
    {"ALTERAR_VENDA", "Alterar Venda", TRightsTab::Detalhamento, true, false},
    {"EXCLUIR_VENDA", "Excluir Venda", TRightsTab::Detalhamento, true, false},
    {"VENDA_VENDERSEMPRODUTO", "Vender sem Produto no Estoq.", TRightsTab::Detalhamento, true, false},
    {"VENDA_SEM_FINANCEIRO", "Venda Sem Cobrança", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_APRAZO", "Vender a prazo", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_ALTERARFORMAPGTO", "Alterar forma de pgto", TRightsTab::Detalhamento, false, false},
    {"USUARIOS_PROPRIAVENDA", "Ver venda todos usuários", TRightsTab::Detalhamento, true, false},
    {"RECEBER", "Contas a Receber", TRightsTab::Detalhamento, true, false},
    {"BAIXA_RECEBER", "Baixar Contas a Receber", TRightsTab::Detalhamento, true, false},
    {"EXCLUIR_RECEBER", "Excluir/Alterar Cont.Receber", TRightsTab::Detalhamento, true, false},
    {"CONFIGURA_JUROS", "Configurar Juros", TRightsTab::Detalhamento, true, false},
    {"PAGAR", "Contas a Pagar", TRightsTab::Detalhamento, true, false},
    {"BAIXA_PAGAR", "Baixar Contas a Pagar", TRightsTab::Detalhamento, true, false},
    {"EXCLUIR_PAGAR", "Excluir Contas a Pagar", TRightsTab::Detalhamento, true, false},
    {"CHEQUES", "Cheques", TRightsTab::Detalhamento, true, false},
    {"MOVIMENTA_CHEQUES", "Movimentar Cheque", TRightsTab::Detalhamento, true, false},
    {"EXCLUIR_CHEQUES", "Excluir Cheque", TRightsTab::Detalhamento, true, false},
    {"CAIXA", "Tela do Caixa", TRightsTab::Detalhamento, true, false},
    {"MOV_CAIXA", "Alteração/Exclusão Caixa", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_CAIXAMANUAL", "Lançar Manual Caixa", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_SALDOCAIXA", "Ver Saldo Caixa", TRightsTab::Detalhamento, true, false},
    {"RELATORIO_COMISSAO", "Ver de todos Funcionários", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_VERCOMISSAO", "Comissão de Funcionários", TRightsTab::Detalhamento, true, false},
    {"OS_ABRIR", "Abrir", TRightsTab::Detalhamento, true, false},
    {"OS_ALTERAR", "Alterar", TRightsTab::Detalhamento, true, false},
    {"OS_ENCERRAR", "Encerrar", TRightsTab::Detalhamento, true, false},
    {"OS_EXCLUIR", "Excluir", TRightsTab::Detalhamento, true, false},
    {"OS_CONSULTAR", "Consultar", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_MERC_CANCELAR", "Cancelar Venda", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_MERC_CANCELARITEM", "Cancelar Item", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_MERC_ENTRADASAIDA", "Lançar Entrada/Saida", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_MERC_MOVIMENTO", "Visualizar Mov. Caixa", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_BUSCAPDV", "Buscar produto c/ espaço", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_CLIFOR", "Clientes / Fornecedores", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_TELEFONE_VER", "Ver Telefone", TRightsTab::Detalhamento, false, false},
    {"USUARIOS_VISITAS", "Controle de Visitas", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_FUNCIONARIOS", "Cadastro de Funcionários", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_IMPOSTOS", "Tabela de Impostos", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_CFOP", "Cadastro de CFOP", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_FINANCIAMENTOS", "Financiamentos", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_DEPARTAMENTOS", "Departamentos", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_DOLAR", "Índice do Dólar", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_ECF", "Casdro de ECF", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_GRUPOPRODUTOS", "Grupo de Produtos", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_CONSULTAPRECO", "Consuta de Preço", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_VEICULOS", "Cadastro de Veículos", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_CTE", "Cadastro de CTE", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_REL_VENDASCOMPRAS", "Vendas / Compras", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_REL_MOVFINANCEIRA", "Movimentação Financeira", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_REL_ESTOQUE", "Estoque", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_REL_MALADIRETA", "Mala Direta", TRightsTab::Detalhamento, true, false},
    {"USUARIOS_REL_SPEDFISCAL", "Sped Fiscal", TRightsTab::Detalhamento, true, false},
    {"USARIOS_RESTRITO", "Acesso restrito:", TRightsTab::Detalhamento, false, true},
    {"USUARIOS_CONTRATO_ACESSAR", "Visualizar Tela", TRightsTab::Clube, true, false},
    {"USUARIOS_CONTRATO_VER", "Visualizar", TRightsTab::Clube, true, false},
    {"USUARIOS_CONTRATO_INCLUIR", "Incluir", TRightsTab::Clube, true, false},
    {"USUARIOS_CONTRATO_ALTERAR", "Alterar", TRightsTab::Clube, true, false},
    {"USUARIOS_CONTRATO_EXCLUIR", "Excluir", TRightsTab::Clube, true, false},
    {"USUARIOS_CONTRATO_FINANCEIRO", "Financeiro", TRightsTab::Clube, true, false},
    {"USUARIOS_DEP_INCLUIR", "Incluir", TRightsTab::Clube, true, false},
    {"USUARIOS_DEP_ALTERAR", "Alterar", TRightsTab::Clube, true, false},
    {"USUARIOS_DEP_EXCLUIR", "Excluir", TRightsTab::Clube, true, false},
    {"USUARIOS_CARTEIRINHA_VER", "Visualizar", TRightsTab::Clube, true, false},
    {"USUARIOS_CARTEIRINHA_INCLUIR", "Incluir", TRightsTab::Clube, true, false},
    {"USUARIOS_CARTEIRINHA_ALTERAR", "Alterar", TRightsTab::Clube, true, false},
    {"USUARIOS_CARTEIRINHA_EXCLUIR", "Excluir", TRightsTab::Clube, true, false},
    {"USUARIOS_TRIAGEM_VER", "Visualizar", TRightsTab::Clube, true, false},
    {"USUARIOS_TRIAGEM_INCLUIR", "Incluir", TRightsTab::Clube, true, false},
    {"USUARIOS_TRIAGEM_ALTERAR", "Alterar", TRightsTab::Clube, true, false},
    {"USUARIOS_TRIAGEM_EXCLUIR", "Excluir", TRightsTab::Clube, true, false},
    {"USUARIOS_ACESSOS", "Visualizar", TRightsTab::Clube, true, false},
};

const QString kS = QStringLiteral("S");
const QString kN = QStringLiteral("N");
const QString kSupervisor = QStringLiteral("SUPERVISOR");
const QString kAlteraUsuario = QStringLiteral("USUARIOS_ALTERAUSUARIO");

} // namespace

const std::vector<TRight>& Rights() { return kRights; }

bool IsRightColumn(const QString& column)
{
    // Compared letter for letter, so "pagar" does not match "PAGAR".
    for (const TRight& r : kRights)
        if (column == QLatin1String(r.Column)) return true;
    return false;
}

QStringList RightColumns()
{
    QStringList out;
    for (const TRight& r : kRights) out << QString::fromLatin1(r.Column);
    return out;
}

// The fixed list covers the Detalhamento tab and the loop adds every Clube column, so a new Clube
// right becomes a condition for SUPERVISOR by itself. Left out are SUPERVISOR,
// USUARIOS_ALTERAUSUARIO, VENDA_SEM_FINANCEIRO, USUARIOS_MERC_CANCELAR, USUARIOS_BUSCAPDV and
// USARIOS_RESTRITO: an administrator may lack these.
QStringList AdministratorRights()
{
    QStringList out = {"CAIXA",
                       "USUARIOS_VERCOMISSAO",
                       "MOV_CAIXA",
                       "USUARIOS_CAIXAMANUAL",
                       "RECEBER",
                       "BAIXA_RECEBER",
                       "EXCLUIR_RECEBER",
                       "CONFIGURA_JUROS",
                       "USUARIOS_SALDOCAIXA",
                       "PAGAR",
                       "BAIXA_PAGAR",
                       "EXCLUIR_PAGAR",
                       "CHEQUES",
                       "MOVIMENTA_CHEQUES",
                       "EXCLUIR_CHEQUES",
                       "COMPRA",
                       "VENDA",
                       "INCLUIR_VENDA",
                       "EXCLUIR_VENDA",
                       "ALTERAR_VENDA",
                       "ALTERAR_VL_PRODUTO",
                       "VENDA_VENDERSEMPRODUTO",
                       "RELATORIO_COMISSAO",
                       "PRODUTOS",
                       "CUSTO_PRODUTO",
                       "USUARIOS_QTDE",
                       "USUARIOS_PROPRIAVENDA",
                       "OS_ABRIR",
                       "OS_ALTERAR",
                       "OS_ENCERRAR",
                       "OS_EXCLUIR",
                       "OS_CONSULTAR",
                       "PRODUTO_VALOR_ATACADO",
                       "USUARIOS_MERC_CANCELARITEM",
                       "USUARIOS_MERC_ENTRADASAIDA",
                       "USUARIOS_MERC_MOVIMENTO",
                       "USUARIOS_CLIFOR",
                       "USUARIOS_TELEFONE_VER",
                       "USUARIOS_IMPOSTOS",
                       "USUARIOS_CFOP",
                       "USUARIOS_FINANCIAMENTOS",
                       "USUARIOS_DEPARTAMENTOS",
                       "USUARIOS_DOLAR",
                       "USUARIOS_ECF",
                       "USUARIOS_GRUPOPRODUTOS",
                       "USUARIOS_CONSULTAPRECO",
                       "USUARIOS_VEICULOS",
                       "USUARIOS_CTE",
                       "USUARIOS_REL_VENDASCOMPRAS",
                       "USUARIOS_REL_MOVFINANCEIRA",
                       "USUARIOS_REL_ESTOQUE",
                       "USUARIOS_REL_MALADIRETA",
                       "USUARIOS_REL_SPEDFISCAL",
                       "USUARIOS_VISITAS",
                       "USUARIOS_FUNCIONARIOS",
                       "USUARIOS_APRAZO"};
    for (const TRight& r : kRights)
        if (r.Tab == TRightsTab::Clube) out << QString::fromLatin1(r.Column);
    out << QStringLiteral("USUARIOS_ALTERARFORMAPGTO");
    return out;
}

// Can lower SUPERVISOR but not raise it. An absent column counts as not held, so an empty row ends
// with SUPERVISOR at 'N', and so does a row where just OS_EXCLUIR is 'N'.
void ApplyAdministratorRule(TRow& row)
{
    for (const QString& c : AdministratorRights())
        if (!Has(row, c)) {
            row[kSupervisor] = kN;
            return;
        }
}

void SwitchAdministratorOn(TRow& row)
{
    row[kSupervisor] = kS;
    // USUARIOS_QTDE and USUARIOS_PROPRIAVENDA keep the value the row already has.
    for (const QString& c : AdministratorRights())
        if (c != QLatin1String("USUARIOS_QTDE") && c != QLatin1String("USUARIOS_PROPRIAVENDA")) row[c] = kS;
    // These three are outside AdministratorRights, so the loop above does not reach them;
    // SUGERIR_COMISSAO is not in the table of rights at all.
    for (const char* c : {"SUGERIR_COMISSAO", "VENDA_SEM_FINANCEIRO", "USUARIOS_MERC_CANCELAR"})
        row[QString::fromLatin1(c)] = kS;
}

void ToggleDetalhamento(TRow& row)
{
    // One right decides for the whole tab: the boxes are set to the same value, not inverted one
    // by one. With USUARIOS_ALTERAUSUARIO at 'S', a PAGAR of 'N' stays 'N' and a VENDA of 'S'
    // becomes 'N'. The value is worked out before the loop because the loop overwrites that right
    // too.
    const QString value = Has(row, kAlteraUsuario) ? kN : kS;
    // SUPERVISOR and the hidden PRODUTO_VALOR_ATACADO change with the rest; USARIOS_RESTRITO is
    // the one column of the tab left alone.
    for (const TRight& r : kRights)
        if (r.Tab == TRightsTab::Detalhamento && QLatin1String(r.Column) != QLatin1String("USARIOS_RESTRITO"))
            row[QString::fromLatin1(r.Column)] = value;
    row[QStringLiteral("SUGERIR_COMISSAO")] = value;
}

void ToggleClube(TRow& row)
{
    // Compared with 'N' and not through Has, so an empty or absent USUARIOS_ACESSOS counts as on
    // and the first click clears the tab.
    const QString value = row.value(QStringLiteral("USUARIOS_ACESSOS")) != kN ? kN : kS;
    for (const TRight& r : kRights)
        if (r.Tab == TRightsTab::Clube) row[QString::fromLatin1(r.Column)] = value;
    // This right sits on the Detalhamento tab but follows the Clube toggle as well.
    row[QStringLiteral("USUARIOS_BUSCAPDV")] = value;
}

// Sets the defaults that are on and leaves the other columns out of the row. SUPERVISOR starts at
// 'S', yet ApplyAdministratorRule also asks for USUARIOS_TELEFONE_VER and
// USUARIOS_ALTERARFORMAPGTO, which get no default here, so it survives the save only if both are
// 'S' by then.
void ApplyNewDefaults(TRow& row)
{
    for (const TRight& r : kRights)
        if (r.New) row[QString::fromLatin1(r.Column)] = kS;
}

bool MayGrant(const TRow& editor, const QString& column)
{
    // This test must come first, since the next line refuses two columns even to an editor who
    // holds them.
    if (Has(editor, kSupervisor)) return true;
    if (column == kSupervisor || column == kAlteraUsuario) return false;
    return Has(editor, column);
}

// Works by undoing, not by refusing. Say the editor lacks PAGAR and the stored value is 'S': an
// edited 'N' goes back to 'S'. With an empty `before` the same column becomes 'N'. Columns outside
// the table, such as SUGERIR_COMISSAO, pass through unchanged.
void KeepToEditorRights(const TRow& editor, const TRow& before, TRow& edited)
{
    for (const TRight& r : kRights) {
        const QString c = QString::fromLatin1(r.Column);
        if (MayGrant(editor, c)) continue;
        edited[c] = before.contains(c) ? before.value(c) : kN;
    }
}

bool MayEditUser(const TRow& editor, const TRow& target)
{
    // An editor who is no supervisor may still open any user who is not one; what can be changed
    // there is limited by KeepToEditorRights.
    return Has(editor, kSupervisor) || !Has(target, kSupervisor);
}

// A lender who holds SUPERVISOR or USUARIOS_ALTERAUSUARIO is refused to an editor who is no
// supervisor, because MayGrant denies those two columns. An empty lender row passes, so the caller
// must first make sure that the lender exists, as Salvar does.
bool MayBorrowFrom(const TRow& editor, const TRow& lender)
{
    if (Has(editor, kSupervisor)) return true;
    for (const TRight& r : kRights)
        if (Has(lender, QString::fromLatin1(r.Column)) && !MayGrant(editor, QString::fromLatin1(r.Column)))
            return false;
    return true;
}

} // namespace cadUsuariosRules
