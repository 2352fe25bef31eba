"""Builds the FarmRisk market data set (contract files, report texts, help text) from public sources."""
