"""Builds the FarmRisk market data set (contract files, reports, help text) from public sources."""
