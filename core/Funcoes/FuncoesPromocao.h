#pragma once
// Promotion posters: the routine that fills one of the two poster layouts (whole or half A4
// page) with a product or a selection of promotions, settles the price to show and previews it.
// The layouts live with the label screens and register themselves here.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDatabase;
class TQuery;

namespace FuncoesU {

// What the routine asks of a poster layout.
class TPromotionPosterLayout {
public:
    virtual ~TPromotionPosterLayout() = default;
    // The layout's rows (qryPromocao), one poster each, on the database the layout was made for.
    virtual TQuery* Query() = 0;
    // Rows of a selection: each row's own promotion is looked up by the layout.
    virtual void SetListMode(bool on) = 0;
    virtual void SetHeadline(const QString& message) = 0;
    // Headline and price red, headline frame yellow.
    virtual void SetColoured() = 0;
    virtual void EnableOldPrice() = 0;
    virtual bool Preview() = 0;
};

using TPosterLayoutFactory = std::function<std::unique_ptr<TPromotionPosterLayout>(TDatabase& db, bool halfPage)>;
// Set by the folder that holds the layouts; while empty no poster can be printed.
TPosterLayoutFactory& PromotionPosterLayouts();

// What the routine takes from the running program (the main data module sets it).
struct TPosterEnvironment {
    TDatabase* Database = nullptr;
    std::function<void(bool)> SetPreviewWholePage;
};
void SetPosterEnvironment(std::function<TPosterEnvironment()> source);

extern const char* const kPreviousValueTooLow; // "O valor anterior deve ser maior que o valor de venda!"

// The statement of the poster rows: one product (:pProduto) or the products of the promotions
// of the keys (:pChave0, :pChave1 ...). Of two promotions of one kind in force for a product only
// the one registered last is joined, so a product prints once per kind.
QStringList PosterQueryLines(bool wholesale, int selectionCount);

// Prints promotion posters. With promotion keys (a selection from the promotions list) each
// product of the selection prints as its own promotion has it; without, the product productCode
// prints, and when its price already is the promotion price the previous price is asked
// ("Valor Anterior:"; Cancel takes the price, an empty answer none, a text that is not a number
// raises rtl::EConvertError, a value below the price is refused with kPreviousValueTooLow).
void PrintPromotionPoster(bool halfPage, bool wholesale, bool coloured, int productCode, const QString& message,
                          const QList<int>& promotionKeys = {});

} // namespace FuncoesU
