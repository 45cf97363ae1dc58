-- Product search and label sheets: the supplier's code is looked up as a scanned barcode is.
CREATE INDEX IDX_PRODUTOS_IMEI ON PRODUTOS (IMEI);
