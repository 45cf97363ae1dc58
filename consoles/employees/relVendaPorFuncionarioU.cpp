/*
 * Prints the employee earnings statement: the rules functions work out rows, totals and texts, and
 * the code here lays them on report bands. The constructor builds the bands and their print
 * handlers while there are still no rows. Abre then runs the statement, keeps the prepared model,
 * caches the expenses and the employee's data, and fills the row source with a group key and an
 * index into the model. It has to run before Prepare, ShowPreview or ExportToPDF for the report to
 * have lines. While printing, the handlers share the caption state and the last printed group,
 * which the detail band writes and the group footer reads.
 */
#include "consoles/employees/relVendaPorFuncionarioU.h"

#include "consoles/employees/relValesU.h"
#include "people/PeopleCommon.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "platform/rtl/SysUtils.h"

namespace R = relVendaPorFuncionarioRules;

namespace {

// The detail columns, left to right.
enum TColuna { cData, cNf, cDescricao, cCliente, cVeiculo, cUnitario, cQtde, cTotal, cTaxa, cComissao, cColunas };
// Left edge, width and alignment of one detail column, used alike for its caption label and its
// data label.
struct TColunaEm {
    double left, width;
    TQRAlignment align;
};
// The rows follow the order of TColuna, which indexes them. Neighbouring columns leave a gap of 2
// (0 + 56 = 56, the next starts at 58) and the last ends at 676 + 42 = 718, the width of the
// header labels, so widening one column means moving those to its right.
constexpr TColunaEm kColunas[cColunas] = {
    {0, 56, taLeftJustify},    {58, 38, taLeftJustify},   {98, 186, taLeftJustify},  {286, 118, taLeftJustify},
    {406, 60, taLeftJustify},  {468, 56, taRightJustify}, {526, 44, taRightJustify}, {572, 56, taRightJustify},
    {630, 44, taRightJustify}, {676, 42, taRightJustify}};
constexpr double kLegenda = 15; // the data's top under a caption line

} // namespace

// The options are copied into o_ and the layout is built at once. The print handlers capture this,
// so the object must stay at its address for as long as the report can print.
TrelVendaPorFuncionarioF::TrelVendaPorFuncionarioF(const R::TOpcoes& opcoes, TDatabase* db)
    : PrintedAt(rtl::Now()), o_(opcoes), db_(PeopleCommon::DatabaseOr(db))
{
    QuickRep1 = new TQuickRep(QStringLiteral("relVendaPorFuncionarioF"));
    QuickRep1->ReportTitle = QStringLiteral("Recibo de Salário");
    QuickRep1->PaperSize = A4;
    QuickRep1->Orientation = poPortrait;
    QuickRep1->PreviewWholePage = true;
    // The row source carries the group key and a position, nothing else; the line itself stays in
    // modelo_ and is reached through Atual. It starts empty and Abre fills it.
    linhas_ = std::make_unique<TQRMemoryRows>(QStringList{QStringLiteral("GRUPO"), QStringLiteral("IDX")},
                                              std::vector<QVariantList>{});
    QuickRep1->SetRowSource(linhas_.get());
    Monta();
}

// The body runs before the members are destroyed, so the report goes while the row source it
// points to still exists.
TrelVendaPorFuncionarioF::~TrelVendaPorFuncionarioF() { delete QuickRep1; }

// The model line of the row source's current row. It needs a current row and an IDX that matches
// modelo_, which holds because Abre rebuilds both together.
const R::TLinhaImpressa& TrelVendaPorFuncionarioF::Atual() const
{
    return modelo_.Linhas[size_t(linhas_->Value(QStringLiteral("IDX")).toInt())];
}

void TrelVendaPorFuncionarioF::Monta()
{
    using relValesU::Label;
    TQRBand* header = QuickRep1->AddBand(rbPageHeader, QStringLiteral("PageHeaderBand1"));
    header->Height = 104;
    // Kept because Abre loads the logo into this image later, once the database is read.
    QRImage1 = relValesU::PageTop(QuickRep1, header, &PrintedAt);
    auto* titulo = Label(header, QString(), 0, 48, 718, true, 11);
    titulo->Alignment = taCenter;
    // The title, the employee line and the details line are worked out at print time, so the
    // period texts and the name may be set after construction.
    titulo->OnPrint = [this](QString& v) { v = R::Titulo(o_, Data1Texto, Data2Texto); };
    auto* funcionario = Label(header, QString(), 0, 68, 718, true, 9);
    funcionario->OnPrint = [this](QString& v) { v = R::LinhaFuncionario(o_.TemFuncionario, NomeFuncionario, cpf_); };
    auto* detalhes = Label(header, QString(), 0, 86, 718, false, 8);
    detalhes->OnPrint = [this](QString& v) { v = o_.TemFuncionario ? detalhes_ : QString(); };

    TQRGroup* group = QuickRep1->AddGroup(QStringLiteral("QRGroup1"), QStringLiteral("GRUPO"));
    group->Height = 22;
    group->Frame.DrawTop = true;
    auto* tituloGrupo = Label(group, QString(), 0, 3, 718, true, 10);
    tituloGrupo->OnPrint = [this](QString& v) { v = R::TituloGrupo(Atual().L); };
    // A new group forgets which captions were printed, so its first line prints them again under
    // the group title.
    group->BeforePrint = [this](bool&) { legendados_.clear(); };

    TQRBand* detail = QuickRep1->AddBand(rbDetail, QStringLiteral("DetailBand1"));
    detail->Height = 17;
    std::array<TQRLabel*, cColunas> legenda{}, dado{};
    for (int c = 0; c < cColunas; ++c) {
        const TColunaEm& k = kColunas[c];
        legenda[size_t(c)] = Label(detail, QString(), k.left, 0, k.width, true, 7);
        legenda[size_t(c)]->Alignment = k.align;
        dado[size_t(c)] = Label(detail, QString(), k.left, 0, k.width, false, c == cDescricao || c == cCliente ? 7 : 8);
        dado[size_t(c)]->Alignment = k.align;
        if (c == cDescricao || c == cCliente) dado[size_t(c)]->WordWrap = true;
    }
    // Fixed when the layout is built, unlike the options the handlers read from o_ while printing.
    // Grouped sales have no customer column because their description takes its room.
    const bool mostraCliente = o_.MostrarCliente && !o_.Agrupar;
    // Runs before each detail line and sets the same labels anew, so whatever one line changes
    // (height, colour, position) must be set again for the next. The label arrays are captured by
    // value since the local ones end with Monta.
    detail->BeforePrint = [this, detail, legenda, dado, mostraCliente](bool&) {
        const R::TLinhaImpressa& p = Atual();
        const R::TLinha& l = p.L;
        const QString& k = l.Tipo;
        // The caption group of the line; cheques never print one.
        const QString grupo = k == QLatin1String("9")   ? QStringLiteral("V")
                              : k == QLatin1String("4") ? QStringLiteral("D")
                              : k == QLatin1String("6") ? QStringLiteral("T")
                              : k == QLatin1String("2") ? QString()
                                                        : QStringLiteral("G");
        // Captions print on the first line of their caption group since the last reset. The codes
        // are single letters joined in one string, so contains finds a whole code; a longer code
        // could match by accident.
        const bool legendar = !grupo.isEmpty() && !legendados_.contains(grupo);
        if (legendar) legendados_ += grupo;
        const bool locacao = R::PalavraLocacao(l.ComissoesTipo);
        QString taxa = l.Fichas > 0 && l.FuncBonus == QLatin1String("S") ? QStringLiteral("Fichas")
                       : k == QLatin1String("6")                         ? QStringLiteral("( $ )")
                                                                         : QStringLiteral("( % )");
        // Advances and expenses have no rate caption, nor does a company with EmpresaFicha set.
        // The transport captions below write their own "( $ )" and are not affected.
        if (k == QLatin1String("9") || k == QLatin1String("4") || o_.EmpresaFicha) taxa.clear();
        std::array<QString, cColunas> t;
        if (grupo == QLatin1String("V")) {
            // An advance's captions depend on what came before: "Motivo" and "Vlr.Vale" while no
            // other kind has printed captions, "Descrição" and "Vlr.Total" afterwards.
            t = {QStringLiteral("Data Vale"),
                 QStringLiteral("Nº"),
                 outroTipoLegendou_ ? QStringLiteral("Descrição") : QStringLiteral("Motivo"),
                 QString(),
                 QString(),
                 QString(),
                 QString(),
                 outroTipoLegendou_ ? QStringLiteral("Vlr.Total") : QStringLiteral("Vlr.Vale"),
                 QString(),
                 QString()};
        } else if (grupo == QLatin1String("D")) {
            // "Descrição" sits in the document column because the data of expenses and transport
            // starts there; the same holds for the transport captions.
            t = {QStringLiteral("Despesas"),
                 QStringLiteral("Descrição"),
                 QString(),
                 QString(),
                 QString(),
                 QStringLiteral("Vlr.Unit"),
                 QString(),
                 QStringLiteral("Vlr.Total"),
                 taxa,
                 o_.Ramo == QStringLiteral("CONCESSIONÁRIA") ? QStringLiteral("OS") : QStringLiteral("NF")};
        } else if (grupo == QLatin1String("T")) {
            t = {QStringLiteral("Entregas"),
                 QStringLiteral("Descrição"),
                 QString(),
                 QString(),
                 QString(),
                 QStringLiteral("Vlr.Unit"),
                 QStringLiteral("Qtde"),
                 QStringLiteral("Vlr.Total"),
                 QStringLiteral("( $ )"),
                 QString()};
        } else if (grupo == QLatin1String("G")) {
            // Collections have no vehicle or unit caption, and rental-word lines no unit or total
            // caption, to match the values those lines print.
            const bool cobranca = k == QLatin1String("5");
            t = {QStringLiteral("Data"),
                 QStringLiteral("OS"),
                 o_.Agrupar ? QStringLiteral("Cliente") : QStringLiteral("Descrição"),
                 mostraCliente ? QStringLiteral("Cliente") : QString(),
                 cobranca || l.ComissoesTipo.isEmpty() ? QString() : QStringLiteral("Veículo"),
                 cobranca || locacao ? QString() : QStringLiteral("Vlr.Unit"),
                 QStringLiteral("Qtde"),
                 locacao ? QString() : QStringLiteral("Vlr.Total"),
                 taxa,
                 QStringLiteral("Comissão")};
        }
        if (legendar && grupo != QLatin1String("V")) outroTipoLegendou_ = true;
        // Expenses and transport: the description starts at the document column.
        const bool descricaoNoNf = k == QLatin1String("4") || k == QLatin1String("6");
        std::array<QString, cColunas> v = {R::Data(o_, l),
                                           l.Nf,
                                           R::Descricao(o_, l, Despesa(l)),
                                           mostraCliente && k != QLatin1String("4") ? R::Cliente(l) : QString(),
                                           l.Veiculo,
                                           R::ValorUnitario(o_, l),
                                           R::Quantidade(l),
                                           R::ValorTotal(o_, l),
                                           R::Taxa(o_, l),
                                           R::ComissaoTexto(p)};
        // The widened description covers the document column, so the number is cleared to keep the
        // two texts from printing over each other.
        if (descricaoNoNf) v[cNf].clear();
        // Remembered for the group footer, which prints after this group's last line and finds its
        // totals by this key.
        grupoImpresso_ = p.Grupo;
        const double topo = legendar ? kLegenda : 0;
        // A captioned line is taller by kLegenda: 15 for the captions plus the usual 17 gives 32.
        detail->Height = legendar ? 32 : 17;
        for (int c = 0; c < cColunas; ++c) {
            legenda[size_t(c)]->Enabled = legendar;
            legenda[size_t(c)]->Caption = t[size_t(c)];
            TQRLabel* d = dado[size_t(c)];
            d->Top = topo;
            d->Caption = v[size_t(c)];
            // A red line keeps its customer and vehicle in black. Black is set explicitly because
            // the labels still hold the previous line's colour.
            const bool vermelho = p.Vermelha && c != cCliente && c != cVeiculo;
            d->Font.Color = vermelho ? QColor(Qt::red) : QColor(Qt::black);
        }
        // For expenses and transport the description starts at 58 instead of 98 and gains those 40
        // units, 186 + 40 = 226, so its right edge stays at 284.
        dado[cDescricao]->Left = descricaoNoNf ? kColunas[cNf].left : kColunas[cDescricao].left;
        dado[cDescricao]->Width =
            kColunas[cDescricao].width + (descricaoNoNf ? kColunas[cDescricao].left - kColunas[cNf].left : 0);
        // Grouped sales print no customer, so the description takes that width too: 186 + 118 =
        // 304. This comes after the width set above and replaces it.
        if (o_.Agrupar) dado[cDescricao]->Width = kColunas[cDescricao].width + kColunas[cCliente].width;
        // Rental-word lines print no unit or total value: the customer column doubles its width and
        // the vehicle, unit and quantity columns move right into the room left.
        for (const auto* linha : {&legenda, &dado}) {
            (*linha)[cCliente]->Width = kColunas[cCliente].width * (locacao ? 2 : 1);
            (*linha)[cVeiculo]->Left =
                locacao ? kColunas[cCliente].left + 2 * kColunas[cCliente].width + 2 : kColunas[cVeiculo].left;
            (*linha)[cUnitario]->Left =
                locacao ? kColunas[cTotal].left - kColunas[cUnitario].width : kColunas[cUnitario].left;
            (*linha)[cQtde]->Left =
                locacao ? kColunas[cTotal].left + kColunas[cTotal].width - kColunas[cQtde].width : kColunas[cQtde].left;
        }
    };

    TQRBand* footer = QuickRep1->AddBand(rbGroupFooter, QStringLiteral("GroupFooterBand1"));
    footer->Height = 18;
    group->FooterBand = footer;
    auto* totalQtde = Label(footer, QString(), kColunas[cQtde].left - 20, 1, kColunas[cQtde].width + 80, true, 8);
    totalQtde->Alignment = taRightJustify;
    // Starts at 630 - 40 = 590 and is 44 + 42 + 42 = 128 wide, so the total ends at 718, flush
    // with the commission column.
    auto* totalComissao = Label(footer, QString(), kColunas[cTaxa].left - 40, 1,
                                kColunas[cTaxa].width + kColunas[cComissao].width + 42, true, 8);
    totalComissao->Alignment = taRightJustify;
    footer->BeforePrint = [this, totalQtde, totalComissao](bool& imprime) {
        // The group just ended: the last printed line's.
        const R::TGrupo* g = nullptr;
        for (const R::TGrupo& x : modelo_.Grupos)
            if (x.Chave == grupoImpresso_) g = &x;
        // Groups marked without a footer, and a key with no group, print no footer band.
        if (!g || !g->Rodape) {
            imprime = false;
            return;
        }
        totalQtde->Caption =
            QStringLiteral("Total: ") + rtl::FormatCurr(QStringLiteral("###,###,##0.00"), rtl::Currency(g->Quantidade));
        totalComissao->Caption =
            QStringLiteral("Total: ") + rtl::FormatCurr(QStringLiteral("###,###,##0.00"), g->Comissao);
    };
    // The summary: the pay on the right, the sales figures on the left, the signature under them.
    TQRBand* summary = QuickRep1->AddBand(rbSummary, QStringLiteral("SummaryBand1"));
    summary->Frame.DrawTop = true;
    constexpr double kLinha = 13;
    // Label pairs created in advance for each side. The summary must stay within 18 lines on the
    // right and 9 on the left: a further line would add height but have no label to show it.
    constexpr int kDireita = 18, kEsquerda = 9;
    std::vector<std::pair<TQRLabel*, TQRLabel*>> direita, esquerda;
    for (int i = 0; i < kDireita; ++i) {
        auto* valor = Label(summary, QString(), 628, 6 + i * kLinha, 90, true, 8);
        valor->Alignment = taRightJustify;
        direita.emplace_back(Label(summary, QString(), 450, 6 + i * kLinha, 176, true, 8), valor);
    }
    for (int i = 0; i < kEsquerda; ++i) {
        auto* valor = Label(summary, QString(), 170, 6 + i * kLinha, 90, false, 8);
        valor->Alignment = taRightJustify;
        esquerda.emplace_back(Label(summary, QString(), 0, 6 + i * kLinha, 168, false, 8), valor);
    }
    auto* assinatura = summary->Add<TQRShape>(QStringLiteral("QRShapeAssinatura"));
    assinatura->Shape = qrsHorLine;
    assinatura->Width = 260;
    assinatura->Height = 1;
    auto* nome = Label(summary, QString(), 0, 0, 260, false, 8);
    summary->BeforePrint = [this, summary, direita, esquerda, assinatura, nome](bool&) {
        auto preenche = [](const std::vector<std::pair<TQRLabel*, TQRLabel*>>& rotulos,
                           const std::vector<R::TLinhaResumo>& linhas) {
            // Labels beyond the last summary line are blanked, so texts from an earlier pass do
            // not remain.
            for (size_t i = 0; i < rotulos.size(); ++i) {
                rotulos[i].first->Caption = i < linhas.size() ? linhas[i].Legenda : QString();
                rotulos[i].second->Caption = i < linhas.size() ? linhas[i].Valor : QString();
            }
        };
        preenche(direita, resumo_.Direita);
        preenche(esquerda, resumo_.Esquerda);
        // The longer side decides where the signature goes. With 10 lines on the right and 9 on
        // the left, fim is 6 + 10 * 13 = 136, the rule is at 164, the name at 167 and the band is
        // 184 high. Hidden lines still count, as they are empty entries in the list.
        const double fim = 6 + double(std::max(resumo_.Direita.size(), resumo_.Esquerda.size())) * kLinha;
        assinatura->Top = fim + 28;
        nome->Top = fim + 31;
        nome->Caption = NomeFuncionario;
        summary->Height = fim + 48;
        // The caption state is reset here and again when the report starts, so a second pass
        // chooses the same captions as the first.
        legendados_.clear();
        outroTipoLegendou_ = false;
    };

    QuickRep1->BeforePrint = [this](bool&) {
        legendados_.clear();
        outroTipoLegendou_ = false;
    };
}

// Loads all that the handlers print. Rows, expenses and employee texts are cleared first, so it
// can be called again. LogAtividades must be set before the call.
void TrelVendaPorFuncionarioF::Abre()
{
    modelo_ = R::Prepara(o_, R::Consulta(*db_, o_, LogAtividades));
    auto& rows = linhas_->Rows();
    rows.clear();
    for (size_t i = 0; i < modelo_.Linhas.size(); ++i) rows.push_back({modelo_.Linhas[i].Grupo, int(i)});
    // The expenses the lines show, read once here rather than while the pages are laid out.
    despesas_.clear();
    for (const R::TLinhaImpressa& p : modelo_.Linhas) {
        // On expense lines Fichas holds the expense code, not a token count. Zero or less means no
        // expense, and a code already cached is not read again.
        if (p.L.Tipo != QLatin1String("4") || p.L.Fichas <= 0 || despesas_.count(int(p.L.Fichas))) continue;
        R::TDespesa d;
        if (R::LeDespesa(*db_, int(p.L.Fichas), d)) despesas_.emplace(int(p.L.Fichas), d);
    }
    const QString logo = relValesU::LogoFile(*db_);
    if (!logo.isEmpty()) QRImage1->LoadFromFile(logo);
    cpf_.clear();
    detalhes_.clear();
    // Starts at zero and stays so when no employee is chosen or no row is found; the summary is
    // then worked out with zero salary, allowance and threshold.
    R::TFuncionarioResumo funcionario;
    if (o_.TemFuncionario) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("SELECT CPF, DADOS_BANCARIO, ENDERECO, BAIRRO, CIDADE, ESTADO, TELEFONE1, VL_SALARIO, "
                                 "FUNC_AJUDA_CUSTO, VL_APARTIR FROM FUNCIONARIO "
                                 "WHERE COD_FUNCIONARIO = :pFuncionario"));
        q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(o_.Funcionario);
        q.Open();
        if (!q.Eof()) {
            auto s = [&q](const char* n) { return q.FieldByName(QLatin1String(n))->AsString(); };
            cpf_ = s("CPF");
            detalhes_ = R::LinhaDetalhes(s("DADOS_BANCARIO"),
                                         {s("ENDERECO"), s("BAIRRO"), s("CIDADE"), s("ESTADO"), s("TELEFONE1")});
            // A null amount counts as zero.
            auto v = [&q](const char* n) {
                TField* f = q.FieldByName(QLatin1String(n));
                return f->IsNull() ? rtl::Currency() : rtl::Currency(f->AsFloat());
            };
            funcionario = {v("VL_SALARIO"), v("FUNC_AJUDA_CUSTO"), v("VL_APARTIR")};
        }
    }
    // Comes last because it needs both the totals from Prepara and the employee's amounts.
    resumo_ = R::Resumo(o_, modelo_.Totais, funcionario);
}

// Looks in the cache alone, so laying out pages runs no query here. Null means the line is not an
// expense, has no code or its expense was not found; the pointer is good until the next Abre
// clears the cache.
const R::TDespesa* TrelVendaPorFuncionarioF::Despesa(const R::TLinha& l) const
{
    if (l.Tipo != QLatin1String("4") || l.Fichas <= 0) return nullptr;
    const auto i = despesas_.find(int(l.Fichas));
    return i == despesas_.end() ? nullptr : &i->second;
}

bool TrelVendaPorFuncionarioF::Prepare() { return QuickRep1->Prepare(); }
bool TrelVendaPorFuncionarioF::ShowPreview() { return QuickRep1->Preview(); }
bool TrelVendaPorFuncionarioF::ExportToPDF(const QString& path) { return QuickRep1->ExportToPDF(path); }
QString TrelVendaPorFuncionarioF::ErrorText() const { return QuickRep1->ErrorText(); }
