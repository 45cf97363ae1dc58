#pragma once
// What the company's line of business (and the screen's stay mode) does to a sale, as yes/no
// facts the rules take. The one place a business's name is mapped to what its documents do; every
// other business, and a name not written exactly as the company's setting holds it, gets the
// plain facts.

#include <QString>

namespace SaleBusiness {

// What the line of business makes of a document's dates and shown rows when its quote state changes.
struct TQuoteFacts {
    // Closing dates the document now, even a stored one being altered, and brings an entry after
    // its old date back to that date.
    bool DatedNowWhenClosed = false;
    bool KeepsDate = false;             // closing leaves the document's date as it is
    bool KeepsReceivablesShown = false; // a stored document opened keeps its receivables shown
    bool HasValidity = true;            // opened, it takes the company's validity
    bool operator==(const TQuoteFacts&) const = default;
};

struct TFatosDoRamo {
    TQuoteFacts Quote; // its dates and shown rows as its quote closes or opens
    // A new document takes the sale's and the entry's dates its caller handed over, and a new
    // purchase is dated at the moment rather than at midnight.
    bool TakesHandedDates = false;
    bool StartsOpen = false;          // a new sale starts as an open form
    bool StartsOpenAtCheckIn = false; // so does one begun by a check-in
    bool StartsUncharged = false;     // a new document starts as "NÃO GERAR COBRANÇA"
    // An open document is a conditional: its goods leave the stock with the customer, the screen
    // and the prints name it so, and the goods brought back are listed apart.
    bool OpenTakesStock = false;
    // Without a monthly limit, the customer's open balance is not told when the instalments are made.
    bool OpenBalanceUntold = false;

    // A guest's or a parked vehicle's stay: open, the document is a check-in and moves no stock;
    // it carries no freight; its deletion is logged with the stay.
    bool Stay = false;
    // A stay's, a parking's or a rental's document, kept by their own screens: a saved purchase
    // does not start the next one, and a deletion goes back to their search.
    bool KeptByOwnScreens = false;
    // Closed, the document is a guest's check-out: closing it pays it in cash on the day, a change
    // of its total keeps its payment form, its save closes the screen offering the check-out's
    // print (the check-in's while open), and the screen goes back only to the sales browser.
    bool ChecksOut = false;
    // The save of a rental with its NF-e, out of stay and purchase mode, closes the screen offering
    // the closing's print; closing the screen may go back to the rentals' browser.
    bool SaveClosesRental = false;
    // A closed document's save tells no success: its own print is offered instead.
    bool ClosedSaveUntold = false;
    bool OpenOffersFiscal = false;      // an open document offers its fiscal documents (a rental is billed open)
    bool NfseProposesFee = false;       // its service note proposes the rental's fee, not the lines' sum
    bool CopiedWithoutNfe = false;      // a copy of the document is marked as having no NF-e (NOTA_SONFE)
    bool InstalmentsNeedNoForm = false; // its instalments are saved without a payment form named
    bool PaidByForms = false;           // paid by its payment forms, not by instalments (a rental in stay mode)
    // A stay sold by the night: its first line is the room, a room's line is cancelled only from the
    // consumption screen, and its save sums the stay up into the header.
    bool SellsRooms = false;
    // Its rooms or containers (products with a room number) are held while it is open and freed
    // when it closes; the back-office screen opens in stay mode.
    bool HoldsRooms = false;
    bool OpensInStayMode = false;
    // In stay mode, a rental's open document carries the quote number it substitutes.
    bool SubstitutesQuote = false;
    // A kit sold at a stay stays one line; its components are not laid out.
    bool KitsStayWhole = false;
    // Its lines are containers: a check-in's line is the container at the check-in's price with its
    // size and terms, a line named by a number alone is "CAÇAMBA <number>", and rooms are not sold.
    bool RentsContainers = false;
    // A check-in's guests go in the document's observation, which the prints head as the guests'.
    bool NotesGuests = false;
    // The document lists the customer's garments (a laundry's); its receipt is printed as the
    // customer's copy or the production's.
    bool KeepsGarments = false;
    // The validity is the day the goods are picked up: a closed sale needs it and a payment "RETIRADA"
    // falls due on it, and the screen shows it with its hour as "Dt.Retirar*".
    bool ValidityIsPickUp = false;
    // A piece sold by the metre is priced by its sides and is repeated for each piece.
    bool PricesPiecesBySides = false;
    // The document notes whether the customer's garments take essence, in the check box where a
    // sale otherwise marks the rental's invoice; a purchase shows neither.
    bool NotesEssence = false;
    bool AsksNoCommissioned = false; // a line without an employee is never asked who earns its commission
    // The point of sale confirms a line of a whole quantity whose price is not fixed, and a pasta
    // line is built from its ingredients.
    bool ConfirmsWholeLines = false;
    bool BuildsPasta = false;

    // What the screen and the prints show.
    // The stay: captions of the check-in (open) and the check-out (closed), lines of the room's nights
    // and the consumption with their start and end, the stay's summary and note, no freight modality;
    // the prints' titles are the check-in's and check-out's, and the sale prints on the stay's sheet
    // where the company prints with its logo.
    bool ShowsStay = false;
    bool PrintsSignedInUser = false; // its prints name the user signed in as its user and seller
    // A parked vehicle: the entry's moment to the second and the lines' start and end shown, no new
    // document when the screen opens, and the sale printed as the vehicle's entry ticket.
    bool ParksVehicles = false;
    bool PrintsOwnStaySheet = false; // the sale prints on the stay's sheet made for this business
    // The plain shop: one that sells services (EMPRESA_SERVICO) is a service shop, its validity the
    // moment the service is picked up; a rental opened from a sales browser in its mode does not
    // go back to that browser.
    bool PlainShop = false;
    bool CustomersAreMembers = false; // the customer is asked for as a member ("Associado*")
    bool EmployeeDelivers = false;    // the lines' employee is the one who delivers ("Entreg.")
    bool NotesPhones = false;         // the screen has the mobile phone's page
    bool NotesVehicles = false;       // the screen has the vehicle's page
    bool RepairsVehicles = false;     // a sale needs the vehicle's plate and kilometres, where required
    bool LinesByColumns = false;      // the screen has the column lines' page (and their print)
    bool PaymentFormsPlain = false;   // its payment forms have no combination, kind or discount
    bool operator==(const TFatosDoRamo&) const = default;
};
inline TFatosDoRamo FatosDoRamo(const QString& business, bool modoEstadia = false)
{
    TFatosDoRamo f;
    const bool stays = business == QLatin1String("HOTEL");
    const bool parking = business == QLatin1String("ESTACIONAMENTO");
    const bool containers = business == QStringLiteral("CAÇAMBAS");
    const bool laundry = business == QLatin1String("LAVANDERIA");
    const bool snacks = business == QLatin1String("LANCHONETE") || business == QStringLiteral("COMÉRCIO");
    // A stay or a parked vehicle is dated by its check-out.
    f.Quote.DatedNowWhenClosed = stays || parking;
    // A container rented for a stay keeps the date it was placed; its receivables are the rental's.
    f.Quote.KeepsDate = containers && modoEstadia;
    f.Quote.KeepsReceivablesShown = containers;
    f.Quote.HasValidity = !laundry;
    // A stay's, a parked vehicle's and a rental's period is the one the caller opened it for.
    f.TakesHandedDates = stays || parking || containers;
    // A stay is an open form until its check-out; so is a rental begun by a check-in.
    f.StartsOpen = stays;
    f.StartsOpenAtCheckIn = containers;
    f.StartsUncharged = business == QStringLiteral("LABORATÓRIO");
    // A clothing shop's open document is a conditional: the goods leave with the customer.
    f.OpenTakesStock = business == QLatin1String("LOJA DE ROUPA");
    f.OpenBalanceUntold = stays;
    f.Stay = stays || parking;
    f.KeptByOwnScreens = stays || parking || containers;
    f.ChecksOut = stays;
    f.SaveClosesRental = containers;
    f.ClosedSaveUntold = stays || containers;
    // A rental is billed while its containers are out.
    f.OpenOffersFiscal = containers;
    f.CopiedWithoutNfe = containers;
    f.NfseProposesFee = containers;
    f.InstalmentsNeedNoForm = containers;
    f.PaidByForms = containers && modoEstadia;
    f.SellsRooms = stays;
    f.HoldsRooms = stays || containers;
    f.OpensInStayMode = stays || containers;
    f.SubstitutesQuote = containers && modoEstadia;
    f.KitsStayWhole = stays;
    f.RentsContainers = containers;
    f.NotesGuests = stays;
    f.KeepsGarments = laundry;
    f.ValidityIsPickUp = laundry;
    f.NotesEssence = laundry;
    f.PricesPiecesBySides = laundry;
    f.AsksNoCommissioned = stays;
    f.ConfirmsWholeLines = snacks;
    f.BuildsPasta = snacks;
    f.ShowsStay = stays;
    f.PrintsSignedInUser = stays;
    f.ParksVehicles = parking;
    f.PrintsOwnStaySheet = business == QStringLiteral("CAÇAMBAS A FAZER");
    f.PlainShop = business == QStringLiteral("COMÉRCIO");
    f.CustomersAreMembers = business == QLatin1String("SINDICATO");
    f.EmployeeDelivers = business == QLatin1String("LANCHONETE");
    f.NotesPhones = business == QLatin1String("CELULAR");
    f.RepairsVehicles = business == QStringLiteral("OFICINA MECÂNICA");
    f.NotesVehicles = f.RepairsVehicles || business == QStringLiteral("CONCESSIONÁRIA");
    f.LinesByColumns = business == QLatin1String("FERRAGENS");
    f.PaymentFormsPlain = business == QStringLiteral("LOCAÇÕES");
    return f;
}

} // namespace SaleBusiness
